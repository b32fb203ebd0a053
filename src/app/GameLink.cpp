// Keeps the game library non-empty while its folders fill up.
namespace tw::game { int LinkAnchor() { return 0; } }
