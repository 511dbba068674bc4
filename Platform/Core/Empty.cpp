// Keeps the game archive non-empty while no component is built yet.
