"""Animation controllers the shops share: the bin lid, see-through walls, the phone,
the courier, the guests, the cars and the waiters."""

# The lid stands open while the player or a waiter is at the bin.
LID_ANIMATION = {
    "parameters": [{"name": "isOpen", "type": "Bool"}],
    "defaultState": "Closed",
    "states": [{"name": "Closed", "clip": "closed"}, {"name": "Open", "clip": "open"}],
    "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "isOpen", "mode": "If"}]},
                    {"from": "Open", "to": "Closed", "conditions": [{"parameter": "isOpen", "mode": "IfNot"}]}],
    "clips": [{"name": "closed", "length": 0.3, "curves": [
                  {"path": "Cover", "property": "localEulerAngles", "keys": [{"time": 0, "value": [-60, 0, 0]}, {"time": 0.3, "value": [0, 0, 0]}]},
                  {"path": "Cover", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0.3, -0.35]}, {"time": 0.3, "value": [0, 0.05, 0]}]}]},
              {"name": "open", "length": 0.3, "curves": [
                  {"path": "Cover", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.3, "value": [-60, 0, 0]}]},
                  {"path": "Cover", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0.05, 0]}, {"time": 0.3, "value": [0, 0.3, -0.35]}]}]}],
}

# A wall that turns see-through while the player stands behind it.
SEE_THROUGH_ANIMATION = {
    "parameters": [{"name": "isCharacterInvisible", "type": "Bool"}],
    "defaultState": "Solid",
    "states": [{"name": "Solid", "clip": "solid"}, {"name": "See Through", "clip": "seeThrough"}],
    "transitions": [{"from": "Solid", "to": "See Through", "conditions": [{"parameter": "isCharacterInvisible", "mode": "If"}]},
                    {"from": "See Through", "to": "Solid", "conditions": [{"parameter": "isCharacterInvisible", "mode": "IfNot"}]}],
    "clips": [{"name": "solid", "length": 0.1, "curves": [
                  {"path": "Solid", "property": "active", "keys": [{"time": 0, "value": 1}]},
                  {"path": "Glass", "property": "active", "keys": [{"time": 0, "value": 0}]}]},
              {"name": "seeThrough", "length": 0.1, "curves": [
                  {"path": "Solid", "property": "active", "keys": [{"time": 0, "value": 0}]},
                  {"path": "Glass", "property": "active", "keys": [{"time": 0, "value": 1}]}]}],
}

# The phone rings with a flashing ring and a shaking handset.
PHONE_ANIMATION = {
    "parameters": [{"name": "Ring", "type": "Bool"}],
    "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Ringing", "clip": "ringing"}],
    "transitions": [{"from": "Idle", "to": "Ringing", "conditions": [{"parameter": "Ring", "mode": "If"}]},
                    {"from": "Ringing", "to": "Idle", "conditions": [{"parameter": "Ring", "mode": "IfNot"}]}],
    "clips": [{"name": "idle", "length": 1, "loop": True, "curves": [
                  {"path": "Ring", "property": "active", "keys": [{"time": 0, "value": 0}]},
                  {"path": "Handset", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
              {"name": "ringing", "length": 0.5, "loop": True, "curves": [
                  {"path": "Ring", "property": "active", "keys": [{"time": 0, "value": 1}]},
                  {"path": "Ring", "property": "localScale", "keys": [{"time": 0, "value": [0.6, 1, 0.6]},
                                                                     {"time": 0.5, "value": [1.4, 1, 1.4]}]},
                  {"path": "Handset", "property": "localEulerAngles", "keys": [
                      {"time": 0, "value": [0, 0, -12]}, {"time": 0.25, "value": [0, 0, 12]}, {"time": 0.5, "value": [0, 0, -12]}]}]}],
}
MOTOR_ANIMATION = {
    "parameters": [{"name": "isDriving", "type": "Bool"}],
    "defaultState": "Parked",
    "states": [{"name": "Parked", "clip": "parked"}, {"name": "Drive", "clip": "drive"}],
    "transitions": [{"from": "Parked", "to": "Drive", "conditions": [{"parameter": "isDriving", "mode": "If"}]},
                    {"from": "Drive", "to": "Parked", "conditions": [{"parameter": "isDriving", "mode": "IfNot"}]}],
    "clips": [{"name": "parked", "length": 1, "loop": True},
              {"name": "drive", "length": 0.3, "loop": True, "curves": [
                  # The model (courier and box) bobs on its springs while it rides.
                  {"path": "Body", "property": "localPosition", "keys": [
                      {"time": 0, "value": [0, 0, 0]}, {"time": 0.15, "value": [0, 0.05, 0]}, {"time": 0.3, "value": [0, 0, 0]}]}]}],
}

# Walk-in customers: the sit, eat and stand-up run of a meal and the drink run; the
# clips' events move the customer on.
CUSTOMER_ANIMATION = {
    "parameters": [{"name": "isRunning", "type": "Bool"}, {"name": "isCarryingAnything", "type": "Bool"},
                   {"name": "isEating", "type": "Trigger"}, {"name": "StandUp", "type": "Trigger"},
                   {"name": "RunMultiplier", "type": "Float", "default": 1}],
    "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "run", "speedParameter": "RunMultiplier"},
               {"name": "Sit Down", "clip": "sit"}, {"name": "Eat", "clip": "eat"},
               {"name": "StandUp", "clip": "standUp"}, {"name": "Drink", "clip": "drink"}],
    "transitions": [
        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "isRunning", "mode": "If"}]},
        {"from": "Run", "to": "Idle", "conditions": [{"parameter": "isRunning", "mode": "IfNot"}]},
        {"from": "Sit Down", "to": "Eat", "conditions": [{"parameter": "isEating", "mode": "If"}]},
        {"from": "Eat", "to": "StandUp", "conditions": [{"parameter": "StandUp", "mode": "If"}]},
        {"from": "StandUp", "to": "Run", "hasExitTime": True, "exitTime": 1, "conditions": [{"parameter": "isRunning", "mode": "If"}]},
        {"from": "StandUp", "to": "Idle", "hasExitTime": True, "exitTime": 1},
        {"from": "Drink", "to": "Run", "hasExitTime": True, "exitTime": 1, "conditions": [{"parameter": "isRunning", "mode": "If"}]},
    ],
    "clips": [
        {"name": "idle", "length": 1, "loop": True},
        {"name": "run", "length": 0.6, "loop": True},
        {"name": "sit", "length": 0.5, "loop": True},
        {"name": "eat", "length": 1, "loop": True},
        {"name": "standUp", "length": 0.8, "events": [{"time": 0.8, "function": "StartMovingToExit"}]},
        {"name": "drink", "length": 3, "events": [
            {"time": 0.5, "function": "ActivateBottle"}, {"time": 0.6, "function": "StartDrinking"},
            {"time": 2.8, "function": "DeactivateBottle"}, {"time": 3, "function": "StartMovingToExit"}]},
    ],
}
CAR_ANIMATION = {
    "parameters": [{"name": "isDrive", "type": "Bool"}, {"name": "isCarryingAnything", "type": "Bool"}],
    "defaultState": "Parked",
    "states": [{"name": "Parked", "clip": "parked"}, {"name": "Drive", "clip": "drive"}],
    "transitions": [
        {"from": "Parked", "to": "Drive", "conditions": [{"parameter": "isDrive", "mode": "If"}]},
        {"from": "Drive", "to": "Parked", "conditions": [{"parameter": "isDrive", "mode": "IfNot"}]},
    ],
    "clips": [{"name": "parked", "length": 1, "loop": True}, {"name": "drive", "length": 0.5, "loop": True}],
}


# Waiters: the model plays its own run and sleep clips; the sleep raises and lowers
# the "Zzz" above the head.
def waiter_pose(length, zzz=False):
    if not zzz:
        return []
    return [{"path": "Zzz", "property": "localPosition",
             "keys": [{"time": 0, "value": [0.3, 2.5, 0]}, {"time": length / 2, "value": [0.45, 2.85, 0]},
                      {"time": length, "value": [0.3, 2.5, 0]}]}]


WAITER_ANIMATION = {
    "parameters": [{"name": "isCarryingAnything", "type": "Bool"}, {"name": "isRunning", "type": "Bool"},
                   {"name": "isSleeping", "type": "Bool"}, {"name": "RunMultiplier", "type": "Float", "default": 1.0}],
    "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "run", "speedParameter": "RunMultiplier"},
               {"name": "Sleep", "clip": "sleep"}],
    "transitions": [
        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "isRunning", "mode": "If"}]},
        {"from": "Sleep", "to": "Run", "conditions": [{"parameter": "isRunning", "mode": "If"}]},
        {"from": "Run", "to": "Idle", "conditions": [{"parameter": "isRunning", "mode": "IfNot"}]},
        {"from": "Idle", "to": "Sleep", "conditions": [{"parameter": "isSleeping", "mode": "If"}]},
        {"from": "Sleep", "to": "Idle", "conditions": [{"parameter": "isSleeping", "mode": "IfNot"}]},
    ],
    "clips": [
        {"name": "idle", "length": 1, "loop": True, "curves": waiter_pose(1)},
        {"name": "run", "length": 0.4, "loop": True, "curves": waiter_pose(0.4)},
        {"name": "sleep", "length": 2, "loop": True, "curves": waiter_pose(2, zzz=True)},
    ],
}

def with_run_steps(controller):
    """The run cycle while "isRunning" is set: a left and a right footstep in each 0.6 s
    loop, faster with the run speed."""
    for state in controller["states"]:
        if state["name"] == "Run":
            state.update({"clip": "run", "speedParameter": "RunMultiplier"})
    controller["transitions"] = [
        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "isRunning", "mode": "If"}]},
        {"from": "Run", "to": "Idle", "conditions": [{"parameter": "isRunning", "mode": "IfNot"}]}]
    controller["clips"] = [{"name": "run", "length": 0.6, "loop": True, "events": [
        {"time": 0.15, "function": "PlayStepSound", "stringParameter": "yes"},
        {"time": 0.45, "function": "PlayStepSound", "stringParameter": "no"}]}]
    return controller
