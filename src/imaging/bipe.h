#pragma once
// The short tone a grab makes. The workstation plays it on its sound output (its bell when it has none); a test (or a workstation with
// a sound routine of its own) puts another player in its place and hears every tone asked for.
#include <functional>

namespace bipe {

using Tocador = std::function<void(int hz, int ms)>;
using Sino = std::function<void()>;

// Plays a tone of `hz` for `ms` milliseconds through the player in force.
void toca(int hz, int ms);
// Puts `t` in force (an empty one: the workstation's bell) and returns the one it replaces.
Tocador defineTocador(Tocador t);
// Puts `s` in the bell's place (an empty one: the system's bell) and returns the one it replaces: a test
// hears the bell that the workstation's player rings when there is no sound output.
Sino defineSino(Sino s);

}  // namespace bipe
