"""The Tressaly content pack generator."""
