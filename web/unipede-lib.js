// JavaScript the game's SDL needs from emscripten's own library: its browser audio resumes the
// audio context and calls back into the module through these. (Emscripten's ports of SDL ask
// for them themselves; ours is built from Debian's sources.)
mergeInto(LibraryManager.library, {
  unipede_sdl_audio_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  unipede_sdl_audio_runtime: function () {}
});
