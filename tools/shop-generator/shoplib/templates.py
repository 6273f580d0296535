"""The templates the shops share: items, guests, cars, the waiter and the pad icons."""
from .animations import CAR_ANIMATION, CUSTOMER_ANIMATION, WAITER_ANIMATION
from .build import CAR_AREA, CAR_LAYER, CUSTOMER_LAYER, STAFF_LAYER, comp, figure, mesh, obj, vec



def item(name, t, meshes, puff_color):
    return obj(name, tag="Item", comps=[comp("ObjectController", {"_productType": t, "_puffEffect": name + "/Puff"}), meshes[0]],
               children=meshes[1:] + [obj("Puff", comps=[comp("ParticleSystem", {
                   "duration": 0.3, "looping": False, "playOnAwake": False, "startLifetime": 0.3, "startSpeed": 1.2,
                   "startSize": 0.18, "startColor": puff_color, "maxParticles": 12, "randomSeed": 0,
                   "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 8}]}})])])




def waiter():
    body = [figure("waiter")]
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




def walker(name, model, vip=False):
    """A walk-in guest drawn by `model` (a shop's own crowd has models of its own)."""
    kids = [obj("Hands", (0, 1.0, 0.45)),
            obj("Bottle", (0.3, 1.14, 0.25), active=False, comps=[comp("MeshRenderer", {"model": "soda-cup"})]), figure(model)]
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


def car(name, model, vip=False):
    kids = [obj("Body", comps=[comp("MeshRenderer", {"model": model})]), obj("Carrying Area", (0, 1.3, 0))]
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
    t["pizza"] = item("Pizza", 0, [comp("MeshRenderer", {"model": "pizza"})], "#FBD38D")
    t["pizza-box"] = item("Pizza Box", 1, [comp("MeshRenderer", {"model": "pizza-box"})], "#EDE0C8")
    t["trash"] = item("Trash", 2, [comp("MeshRenderer", {"model": "trash-bag"})], "#718096")

    for look in ("red", "green", "yellow"):
        t["customer-" + look] = walker("Customer", "customer-" + look)
    t["customer-vip"] = walker("Customer VIP", "customer-vip", vip=True)

    t["car-blue"] = car("Car", "car-blue")
    t["car-white"] = car("Car", "car-white")
    t["car-vip"] = car("Car VIP", "car-vip", vip=True)

    icon_colors = {"shop-icon-price": "#ECC94B", "shop-icon-speed": "#63B3ED", "shop-icon-stack": "#F6AD55",
                   "shop-icon-staff": "#B794F4", "shop-icon-oven": "#FC8181"}
    for n, c in icon_colors.items():
        t[n] = obj("Icon " + n[10:], scale=(0.1, 0.1, 0.1), comps=[mesh("Disc", (8, 0.5, 8), c, n)])

    t["waiter"] = waiter()
    return t


def filled(model):
    # A served dessert shows its fill at full.
    return comp("SkinnedMeshRenderer", {"model": model, "blendShapes": [{"name": "fill", "weight": 100}]})


def cone_template():
    return item("Cone", 4, [filled("cone")], "#FED7E2")


def souffle_template():
    return item("Souffle", 5, [filled("souffle")], "#FEEBC8")
