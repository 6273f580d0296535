"""The shop library: the pieces every shop is built from (stations, pads, rooms,
the owner, the canvas, the shared templates) and the writer of the scene files.

A shop script describes its own data in a `Shop` (layout, prices, phases, look)
and calls `write_shop`.
"""
