"""The one palette every model is painted from (sRGB hex, as the scenes write colours).

Materials are named after their palette entry, so the same colour has the same name
in every file.
"""

PALETTE = {
    # people
    "skin": "#F6D5B8",
    "skin-dark": "#C68B59",
    "hair": "#4A2C1A",
    "hair-blond": "#E2B85C",
    "eye": "#1A202C",
    "cheek": "#F6A6A0",
    "white": "#F7FAFC",
    "pearl": "#E2E8F0",
    "black": "#1A202C",
    "charcoal": "#2D3748",
    "jeans": "#2C5282",
    "trousers": "#4A5568",
    # brights
    "red": "#E53E3E",
    "dark-red": "#9B2C2C",
    "orange": "#DD6B20",
    "ochre": "#D69E2E",
    "yellow": "#F6E05E",
    "gold": "#ECC94B",
    "green": "#38A169",
    "dark-green": "#276749",
    "leaf": "#68D391",
    "teal": "#2C7A7B",
    "teal-light": "#319795",
    "blue": "#3182CE",
    "dark-blue": "#2B6CB0",
    "navy": "#2A4365",
    "sky": "#BEE3F8",
    "purple": "#805AD5",
    "plum": "#6B46C1",
    "pink": "#D53F8C",
    "pastel-pink": "#FBB6CE",
    "mint": "#C6F6D5",
    # materials of things
    "grey": "#718096",
    "light-grey": "#A0AEC0",
    "steel": "#CBD5E0",
    "rubber": "#1A202C",
    "glass": "#D6F0FF60",
    "window": "#BEE3F8",
    "lamp": "#FFF3B0",
    "glow": "#FFB347",
    "brick": "#C53030",
    "wood": "#C69C6D",
    "dark-wood": "#8B5A2B",
    "cardboard": "#C8A165",
    "wall": "#F2A65A",
    "wall-light": "#F7C48B",
    "pot": "#C05621",
    # food
    "crust": "#F4A62A",
    "sauce": "#E53E3E",
    "cheese": "#FEFCBF",
    "pepperoni": "#9B2C2C",
    "basil": "#2F855A",
    "waffle": "#D69E5E",
    "cream": "#FFF5E1",
    "strawberry": "#F687B3",
    "souffle": "#E9B872",
    "caramel": "#B7791F",
    "ramekin": "#F7FAFC",
    "soda": "#ED8936",
    # money
    "money": "#48BB78",
    "money-dark": "#276749",
    "money-light": "#C6F6D5",
}


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def rgba(name):
    """Linear RGBA of a palette entry (glTF's baseColorFactor is linear)."""
    h = PALETTE[name].lstrip("#")
    vals = [int(h[i:i + 2], 16) / 255.0 for i in range(0, len(h), 2)]
    rgb = [srgb_to_linear(v) for v in vals[:3]]
    alpha = vals[3] if len(vals) > 3 else 1.0
    return (rgb[0], rgb[1], rgb[2], alpha)
