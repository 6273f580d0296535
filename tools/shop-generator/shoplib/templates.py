"""The templates the shops share: items, guests, cars, the waiter and the pad icons."""
from .animations import CAR_ANIMATION, CUSTOMER_ANIMATION, WAITER_ANIMATION
from .build import CAR_AREA, CAR_LAYER, CUSTOMER_LAYER, STAFF_LAYER, comp, mesh, obj, person, shape_obj, vec

GOLD = "#ECC94B"


def item(name, t, meshes, puff_color):
    return obj(name, tag="Item", comps=[comp("ObjectController", {"_productType": t, "_puffEffect": name + "/Puff"}), meshes[0]],
               children=meshes[1:] + [obj("Puff", comps=[comp("ParticleSystem", {
                   "duration": 0.3, "looping": False, "playOnAwake": False, "startLifetime": 0.3, "startSpeed": 1.2,
                   "startSize": 0.18, "startColor": puff_color, "maxParticles": 12, "randomSeed": 0,
                   "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 8}]}})])])




def waiter():
    # Teal with a white apron and cap: staff, unlike the guests and the player.
    body = person("Waiter", "#2C7A7B", "#FFFFFF")
    body[0]["children"] = [shape_obj("Apron", (0, 0.55, 0.33), "RoundedBox", (0.5, 0.7, 0.06), "#F7FAFC", corner=0.03)]
    zzz = obj("Zzz", (0.3, 2.5, 0), active=False, comps=[comp("TextMesh", {
        "text": "Zzz", "size": 0.45, "color": "#BEE3F8", "alignment": "Center"})])
    return obj("Waiter", tag="Staff", layer=STAFF_LAYER, comps=[
        comp("WaiterController", {"_maxCapacity": 2, "_carryingArea": "Waiter/Hands", "_zzzzzEffect": "Waiter/Zzz",
                                  "_characterController": "Waiter"}),
        comp("NavMeshAgent", {"agentTypeID": 0, "speed": 2.6, "angularSpeed": 720, "acceleration": 12, "radius": 0.3,
                              "height": 1.8, "areaMask": 1}),
        comp("Rigidbody", {"bodyType": 1}),
        comp("CapsuleCollider", {"center": vec(0, 0.9, 0), "radius": 0.3, "height": 1.8}),
        comp("Animator", {"controller": WAITER_ANIMATION}),
    ], children=[obj("Hands", (0, 1.0, 0.45))] + body + [zzz])




def walker(name, color, cap, vip=False, hat=None):
    """A walk-in guest; `hat` is an extra piece on the head (a shop's own crowd)."""
    kids = [obj("Hands", (0, 1.0, 0.45)),
            shape_obj("Bottle", (0.3, 1.3, 0.25), "Cylinder", (0.12, 0.32, 0.12), "#63B3ED", active=False)] + person(name, color, cap)
    if vip:
        kids.append(shape_obj("Crown", (0, 2.15, 0), "Cone", (0.4, 0.3, 0.4), GOLD, emission="#3A2A00"))
    if hat:
        kids.append(hat)
    return obj(name, tag="Customer", layer=CUSTOMER_LAYER, comps=[
        comp("NormalCustomerController", {"_maxCapacity": 2, "_carryingArea": name + "/Hands", "_movementSpeedMultiplier": 1.0,
                                          "_maxCustomerLimit": 6, "customerType": 1 if vip else 0,
                                          "_bottleObject": name + "/Bottle"}),
        comp("NavMeshAgent", {"agentTypeID": 0, "speed": 2.6, "angularSpeed": 720, "acceleration": 12, "radius": 0.3,
                              "height": 1.8, "areaMask": 1}),
        comp("Rigidbody", {"bodyType": 1}),
        comp("CapsuleCollider", {"center": vec(0, 0.9, 0), "radius": 0.3, "height": 1.8}),
        comp("Animator", {"controller": CUSTOMER_ANIMATION}),
    ], children=kids)


def car(name, color, vip=False):
    kids = [
        shape_obj("Body", (0, 0.45, 0), "RoundedBox", (1.5, 0.6, 2.8), color, corner=0.2),
        shape_obj("Cabin", (0, 0.95, -0.2), "RoundedBox", (1.3, 0.5, 1.5), "#BEE3F8", corner=0.15),
        obj("Carrying Area", (0, 1.3, 0)),
    ]
    for i, (x, z) in enumerate([(-0.75, 0.9), (0.75, 0.9), (-0.75, -0.9), (0.75, -0.9)]):
        kids.append(shape_obj("Wheel %d" % (i + 1), (x, 0.3, z), "Cylinder", (0.2, 0.6, 0.6), "#1A202C", rot=(0, 0, 90)))
    if vip:
        kids.append(shape_obj("Star", (0, 1.3, -0.2), "Sphere", (0.35, 0.35, 0.35), GOLD, emission="#3A2A00"))
    return obj(name, tag="CarTag", layer=CAR_LAYER, comps=[
        comp("CarCustomerController", {"_maxCapacity": 2, "_carryingArea": name + "/Carrying Area", "_movementSpeedMultiplier": 1.0,
                                       "_maxCustomerLimit": 6, "customerType": 1 if vip else 0, "_diePosition": vec(9, 0, 27.5)}),
        comp("Animator", {"controller": CAR_ANIMATION}),
        comp("NavMeshAgent", {"agentTypeID": 0, "speed": 4.0, "angularSpeed": 360, "acceleration": 10, "radius": 0.6,
                              "height": 1.5, "areaMask": 1 << CAR_AREA}),
        comp("Rigidbody", {"bodyType": 1}),
        comp("BoxCollider", {"center": vec(0, 0.6, 0), "size": vec(1.5, 1.2, 2.8)}),
    ], children=kids)


def shared_templates():
    """The items, guests, cars, icons and waiter of every shop (the first shop writes them)."""
    t = {}
    t["pizza"] = item("Pizza", 0, [
        mesh("Disc", (0.55, 0.08, 0.55), "#F4A62A", "crust", center=(0, 0.04, 0)),
        shape_obj("Sauce", (0, 0.08, 0), "Disc", (0.45, 0.02, 0.45), "#E53E3E"),
        shape_obj("Cheese", (0.08, 0.095, 0.05), "Disc", (0.18, 0.02, 0.18), "#FEFCBF"),
    ], "#FBD38D")
    t["pizza-box"] = item("Pizza Box", 1, [
        mesh("Box", (0.6, 0.13, 0.6), "#C8A165", "box", center=(0, 0.065, 0)),
        shape_obj("Label", (0, 0.131, 0), "Plane", (0.3, 0, 0.3), "#E53E3E"),
    ], "#EDE0C8")
    t["trash"] = item("Trash", 2, [
        mesh("Sphere", (0.42, 0.34, 0.42), "#2D3748", "trash bag", center=(0, 0.17, 0)),
        shape_obj("Knot", (0, 0.36, 0), "Cone", (0.14, 0.12, 0.14), "#1A202C"),
    ], "#718096")

    t["customer-red"] = walker("Customer", "#E53E3E", "#2D3748")
    t["customer-green"] = walker("Customer", "#38A169", "#F6E05E")
    t["customer-yellow"] = walker("Customer", "#D69E2E", "#3182CE")
    t["customer-vip"] = walker("Customer VIP", "#1A202C", "#1A202C", vip=True)

    t["car-blue"] = car("Car", "#3182CE")
    t["car-white"] = car("Car", "#EDF2F7")
    t["car-vip"] = car("Car VIP", "#1A202C", vip=True)

    icon_colors = {"shop-icon-price": "#ECC94B", "shop-icon-speed": "#63B3ED", "shop-icon-stack": "#F6AD55",
                   "shop-icon-staff": "#B794F4", "shop-icon-oven": "#FC8181"}
    for n, c in icon_colors.items():
        t[n] = obj("Icon " + n[10:], scale=(0.1, 0.1, 0.1), comps=[mesh("Disc", (8, 0.5, 8), c, n)])

    t["waiter"] = waiter()
    return t


def cone_template():
    # A scoop on a wafer cone, point down; low enough that a carried stack stays readable.
    return item("Cone", 4, [
        mesh("Sphere", (0.26, 0.22, 0.26), "#FBB6CE", "scoop", center=(0, 0.2, 0)),
        shape_obj("Wafer", (0, 0.09, 0), "Cone", (0.22, 0.18, 0.22), "#D69E2E", rot=(180, 0, 0)),
        shape_obj("Cherry", (0, 0.33, 0), "Sphere", (0.07, 0.07, 0.07), "#E53E3E"),
    ], "#FED7E2")


def souffle_template():
    # A small white cup with the risen golden top.
    return item("Souffle", 5, [
        mesh("Cylinder", (0.34, 0.16, 0.34), "#FFFFFF", "ramekin", center=(0, 0.08, 0)),
        shape_obj("Top", (0, 0.17, 0), "Sphere", (0.32, 0.12, 0.32), "#F6AD55"),
        shape_obj("Sugar", (0, 0.225, 0), "Disc", (0.16, 0.01, 0.16), "#FFFAF0"),
    ], "#FEEBC8")
