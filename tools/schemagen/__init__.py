"""Turns the description of a schema into its C++ binding. See docs/schemas.md."""
