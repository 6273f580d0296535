#!/usr/bin/env python3
"""Turns the autoplay bot's report (pizzeria --autoplay --report FILE) into one HTML
page for the designers: coins, progress and phase over game time for every shop,
the minutes to every pad bought, and a table per shop of what the bot did there.

    python3 tools/report/report-html.py REPORT.json OUT.html

The plots are drawn with matplotlib and embedded in the page, which needs nothing
else to open in a browser.
"""

import argparse
import base64
import html
import io
import json
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

SHOP_COLOURS = ["#C53030", "#DD6B20", "#2B6CB0", "#6B46C1", "#2F855A", "#B7791F"]
UNLOCK_PERCENT = 80


def minutes(seconds):
    return None if seconds is None else seconds / 60.0


def fmt_minutes(seconds):
    return "–" if seconds is None else "%.1f min" % (seconds / 60.0)


def picture(figure):
    buffer = io.BytesIO()
    figure.savefig(buffer, format="png", dpi=110, bbox_inches="tight")
    plt.close(figure)
    data = base64.b64encode(buffer.getvalue()).decode("ascii")
    return '<img alt="" src="data:image/png;base64,%s">' % data


def colour(i):
    return SHOP_COLOURS[i % len(SHOP_COLOURS)]


def shops_of(report):
    """The report's shop sections; a report without them is one shop."""
    shops = report.get("shops")
    if shops:
        return shops
    return [{
        "shop": "shop", "enteredAt": 0, "leftAt": report.get("seconds"), "coins": report.get("coins", []),
        "phases": report.get("phases", []), "pads": report.get("pads", []), "features": report.get("features", []),
        "itemsSold": report.get("itemsSold", 0), "soldByKind": {}, "itemsEaten": report.get("itemsEaten", 0),
        "bonuses": report.get("bonuses", []), "deliveries": report.get("deliveries", {}),
        "idleSeconds": report.get("idleSeconds", 0), "mapMarkShownAt": report.get("mapMarkShownAt"),
    }]


def over_time_plot(shops, key, label, step=False, threshold=None):
    figure, axis = plt.subplots(figsize=(9, 3.4))
    drawn = False
    for i, shop in enumerate(shops):
        if key == "phase":
            points = [(p["time"], p["phase"]) for p in shop.get("phases", [])]
            if points and shop.get("leftAt") is not None:
                points.append((shop["leftAt"], points[-1][1]))
        else:
            points = [(c["time"], c.get(key, 0)) for c in shop.get("coins", [])]
        if not points:
            continue
        xs = [minutes(t) for t, _ in points]
        ys = [v for _, v in points]
        if step:
            axis.step(xs, ys, where="post", color=colour(i), label=shop["shop"], linewidth=1.8)
        else:
            axis.plot(xs, ys, color=colour(i), label=shop["shop"], linewidth=1.8)
        drawn = True
    if threshold is not None:
        axis.set_ylim(0, 100)
        axis.axhline(threshold, color="#718096", linestyle="--", linewidth=1)
        axis.text(1.0, threshold, "next shop opens ", transform=axis.get_yaxis_transform(), ha="right", va="bottom",
                  fontsize=8, color="#4A5568")
    for i, shop in enumerate(shops):
        if i > 0:
            axis.axvline(minutes(shop["enteredAt"]), color=colour(i), linestyle=":", linewidth=1)
    axis.set_xlabel("game time (minutes)")
    axis.set_ylabel(label)
    axis.grid(True, alpha=0.3)
    if drawn:
        axis.legend(loc="upper left", fontsize=8, framealpha=0.9)
    return picture(figure)


def pads_plot(shop, i):
    """Minutes from entering the shop to the first level of each pad, in buying order."""
    firsts = [p for p in shop.get("pads", []) if p["level"] == 1]
    if not firsts:
        return "<p>No pad bought.</p>"
    entered = shop.get("enteredAt", 0)
    names = [p["alias"] for p in firsts]
    values = [(p["time"] - entered) / 60.0 for p in firsts]
    figure, axis = plt.subplots(figsize=(9, 0.28 * len(names) + 0.9))
    axis.barh(range(len(names)), values, color=colour(i))
    axis.set_yticks(range(len(names)))
    axis.set_yticklabels(names, fontsize=8)
    axis.invert_yaxis()
    for y, v in enumerate(values):
        axis.text(v, y, " %.1f" % v, va="center", fontsize=7)
    axis.set_xlabel("minutes after entering %s" % shop["shop"])
    axis.grid(True, axis="x", alpha=0.3)
    return picture(figure)


def row(cells, header=False):
    tag = "th" if header else "td"
    return "<tr>" + "".join("<%s>%s</%s>" % (tag, html.escape(str(c)), tag) for c in cells) + "</tr>"


def shop_table(shop):
    entered = shop.get("enteredAt", 0)
    left = shop.get("leftAt")

    def since(t):
        return None if t is None else t - entered

    deliveries = shop.get("deliveries", {})
    paid = deliveries.get("paid", [])
    sold = shop.get("soldByKind", {})
    bonuses = {}
    for b in shop.get("bonuses", []):
        bonuses[b["kind"]] = bonuses.get(b["kind"], 0) + 1
    rows = [
        ("entered at", fmt_minutes(entered)),
        ("time in the shop", fmt_minutes(None if left is None else left - entered)),
        ("to %d %% of the pads" % UNLOCK_PERCENT, fmt_minutes(since(shop.get("unlockShareAt")))),
        ("to the next shop's mark on the map", fmt_minutes(since(shop.get("mapMarkShownAt")))),
        ("progress at the end", "%.0f %%" % shop.get("finalProgress", 0)),
        ("pad levels bought", shop.get("padsBought", len(shop.get("pads", [])))),
        ("feature levels bought", shop.get("featuresBought", len(shop.get("features", [])))),
        ("items sold", shop.get("itemsSold", 0)),
        ("items sold by kind", ", ".join("%s %d" % (k, v) for k, v in sorted(sold.items())) or "–"),
        ("items eaten at tables", shop.get("itemsEaten", 0)),
        ("coins collected", shop.get("coinsCollected", 0)),
        ("deliveries answered / paid", "%d / %d (%d coins)" % (
            len(deliveries.get("answered", [])), len(paid), sum(p["coins"] for p in paid))),
        ("bonuses taken", ", ".join("%s %d" % kv for kv in sorted(bonuses.items())) or "–"),
        ("drink refills", shop.get("drinkRefills", 0)),
        ("idle", "%.0f s" % shop.get("idleSeconds", 0)),
    ]
    out = ["<table>"] + [row(r) for r in rows] + ["</table>"]
    phases = shop.get("phases", [])
    if phases:
        out.append("<p class='phases'>Phases (minutes after entering): " + ", ".join(
            "%d: %.1f" % (p["phase"], (p["time"] - entered) / 60.0) for p in phases) + "</p>")
    features = shop.get("features", [])
    if features:
        out.append("<p class='phases'>Feature levels (minutes after entering): " + ", ".join(
            "%s %d: %.1f" % (html.escape(f["feature"]), f["level"], (f["time"] - entered) / 60.0)
            for f in features) + "</p>")
    return "\n".join(out)


def summary_table(report, shops):
    out = ["<table>", row(["shop", "entered", "to %d %%" % UNLOCK_PERCENT, "progress", "pads", "items sold",
                           "coins collected", "idle"], header=True)]
    previous = None
    for shop in shops:
        entered = shop.get("enteredAt", 0)
        share = shop.get("unlockShareAt")
        took = None if share is None else share - entered
        ratio = ""
        if took is not None and previous:
            ratio = " (×%.2f)" % (took / previous)
        out.append(row([shop["shop"], fmt_minutes(entered), fmt_minutes(took) + ratio,
                        "%.0f %%" % shop.get("finalProgress", 0), shop.get("padsBought", len(shop.get("pads", []))),
                        shop.get("itemsSold", 0), shop.get("coinsCollected", 0),
                        "%.0f s" % shop.get("idleSeconds", 0)]))
        previous = took if took else previous
    out.append("</table>")
    out.append("<p>Run: %s of game time, %d coins at the end, %d item-rule breaches.</p>" % (
        fmt_minutes(report.get("seconds", 0)), report.get("finalCoins", 0), report.get("itemRuleBreaches", 0)))
    return "\n".join(out)


STYLE = """
body { font-family: "DejaVu Sans", sans-serif; margin: 24px auto; max-width: 1000px; color: #1A202C; }
h1 { font-size: 24px; } h2 { font-size: 19px; margin-top: 32px; border-bottom: 2px solid #E2E8F0; }
h3 { font-size: 16px; }
table { border-collapse: collapse; margin: 8px 0; font-size: 13px; }
td, th { border: 1px solid #CBD5E0; padding: 3px 8px; text-align: left; }
th { background: #EDF2F7; }
img { max-width: 100%; }
.phases { font-size: 12px; color: #4A5568; }
"""


def render(report):
    shops = shops_of(report)
    parts = ["<!DOCTYPE html>", "<html lang='en'><head><meta charset='utf-8'>",
             "<title>Pizzeria: autoplay report</title><style>%s</style></head><body>" % STYLE,
             "<h1>Pizzeria: what the bot did</h1>", summary_table(report, shops),
             "<h2>Coins over game time</h2>", over_time_plot(shops, "coins", "coins"),
             "<h2>Progress over game time</h2>",
             over_time_plot(shops, "progress", "pads bought (%)", threshold=UNLOCK_PERCENT),
             "<h2>Phase over game time</h2>", over_time_plot(shops, "phase", "phase", step=True)]
    for i, shop in enumerate(shops):
        parts.append("<h2>%s</h2>" % html.escape(shop["shop"]))
        parts.append(shop_table(shop))
        parts.append("<h3>Minutes to each pad</h3>")
        parts.append(pads_plot(shop, i))
    parts.append("</body></html>")
    return "\n".join(parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("report", help="the JSON written by pizzeria --report")
    parser.add_argument("output", help="the HTML page to write")
    args = parser.parse_args()
    try:
        with open(args.report, encoding="utf-8") as f:
            report = json.load(f)
    except (OSError, json.JSONDecodeError) as error:
        sys.exit("%s: %s" % (args.report, error))
    if not isinstance(report, dict):
        sys.exit("%s: not an autoplay report (expected a JSON object)" % args.report)
    try:
        page = render(report)
    except (KeyError, TypeError, ValueError) as error:
        sys.exit("%s: not an autoplay report: %r" % (args.report, error))
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
