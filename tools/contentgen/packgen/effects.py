"""Sound effect and music recipes, by clip name."""


def clips():
    return {}
