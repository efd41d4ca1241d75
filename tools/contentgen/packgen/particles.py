"""The particle definitions the game loads by name."""


def tables():
    return {}
