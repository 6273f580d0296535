"""The build-up phases: unlock phases of pads and guided steps."""

# Who reports a guided step.
CHAR, MONEY, DESK = 0, 1, 2


def station(obj_path, center, tutorial=True, option=0, caption="", lock=False, bonuses=False, set_object=False, check=0):
    return {"StationObject": obj_path, "IsTutorialActive": tutorial, "tutorialOption": option, "CenterOfStation": center,
            "AliasForTutorialText": caption, "setActiveBonuses": bonuses, "isSetObject": set_object,
            "TutorialCheckTarget": check, "lockOtherUpgrades": lock}


def pad_station(alias, caption="", lock=False, bonuses=False):
    # A guided pad is its own centre: the tutorial lock lets through the pad standing there.
    p = "Pads/Pad " + alias
    return station(p, p, tutorial=bool(caption), caption=caption, lock=lock, bonuses=bonuses)


def unlock_phase(*stations):
    return {"PhaseType": 0, "Stations": list(stations)}


def step(obj_path, center, option, caption, set_object, check, bonuses=False):
    return {"PhaseType": 1, "Stations": [station(obj_path, center, True, option, caption, False, bonuses, set_object, check)]}


def pads_phase(*aliases, caption="", lock=False, bonuses=False):
    """An unlock phase of several pads; only the first is guided (with `caption`)."""
    first, rest = aliases[0], aliases[1:]
    return unlock_phase(pad_station(first, caption, lock=lock, bonuses=bonuses), *[pad_station(a) for a in rest])
