"""Contact sheets per family and composition previews per room, for our own eyes."""


def jobs(pack, review):
    return []
