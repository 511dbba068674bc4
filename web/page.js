// The page around the game: its arguments from the address, the texts of the page in the game's
// seven languages, full screen and sound on the first touch, no browser gesture on a drag, and the
// game paused while the page is hidden.
(function () {
  'use strict';

  var TEXTS = {
    en: { turn: 'Turn your phone sideways to play', storage: 'Progress cannot be saved in this browser: it is kept until the page closes.' },
    es: { turn: 'Gira el teléfono para jugar', storage: 'Este navegador no puede guardar el progreso: se conserva hasta cerrar la página.' },
    it: { turn: 'Ruota il telefono per giocare', storage: 'Questo browser non può salvare i progressi: restano finché la pagina è aperta.' },
    fr: { turn: 'Tournez votre téléphone pour jouer', storage: 'Ce navigateur ne peut pas enregistrer la progression : elle est gardée jusqu’à la fermeture de la page.' },
    de: { turn: 'Dreh dein Handy zum Spielen quer', storage: 'Dieser Browser kann den Fortschritt nicht speichern: Er bleibt, bis die Seite geschlossen wird.' },
    nl: { turn: 'Draai je telefoon om te spelen', storage: 'Deze browser kan de voortgang niet bewaren: die blijft tot de pagina sluit.' },
    pt: { turn: 'Vire o telefone para jogar', storage: 'Este navegador não pode guardar o progresso: fica guardado até fechar a página.' }
  };

  function language() {
    var wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'en'];
    for (var i = 0; i < wanted.length; ++i) {
      var code = String(wanted[i]).slice(0, 2).toLowerCase();
      if (TEXTS[code]) return code;
    }
    return 'en';
  }
  var texts = TEXTS[language()];
  document.documentElement.lang = language();
  document.getElementById('turn-text').textContent = texts.turn;

  // The address's settings as the program's arguments: ?scene=3&lang=German&frames=600, or
  // ?headless&scene=1&input=/Content/replays/level01.txt&seed=0 for a replay's hash.
  var OPTIONS = ['headless', 'scene', 'lang', 'seed', 'frames', 'stats', 'input', 'dt'];
  function argumentsOf(search) {
    var params = new URLSearchParams(search);
    var args = [];
    OPTIONS.forEach(function (name) {
      if (!params.has(name)) return;
      args.push('--' + name);
      if (params.get(name) !== '') args.push(params.get(name));
    });
    return args;
  }

  var canvas = document.getElementById('canvas');
  var notice = document.getElementById('notice');
  var noticeShown = false;

  window.Module = {
    canvas: canvas,
    arguments: argumentsOf(location.search),
    print: function (text) { console.log(text); },
    printErr: function (text) { console[text.indexOf('[error]') === 0 ? 'error' : 'log'](text); },
    // One notice however often the storage refuses.
    onStorageRefused: function (why) {
      console.warn('Storage refused: ' + why);
      if (noticeShown) return;
      noticeShown = true;
      notice.textContent = texts.storage;
      notice.style.display = 'block';
      setTimeout(function () { notice.style.display = 'none'; }, 8000);
    },
    onGameEnded: function (code) { console.log('unipede: ended with code ' + code); },
    // A headless run's last line, also kept for the tests as Module.headlessReport.
    onHeadlessEnded: function (report) { console.log('unipede: ' + report); }
  };

  // No scroll, zoom, pull to refresh or long-press menu: every touch is the game's.
  ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'gesturechange'].forEach(function (type) {
    document.addEventListener(type, function (e) { if (e.cancelable) e.preventDefault(); }, { passive: false });
  });
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); });

  // The first touch or click: full screen where the browser allows it, and sound, which
  // browsers start only from a user's gesture.
  var started = false;
  function firstGesture() {
    if (started) return;
    started = true;
    var root = document.documentElement;
    var full = root.requestFullscreen || root.webkitRequestFullscreen;
    if (full && !document.fullscreenElement) {
      try {
        var asked = full.call(root, { navigationUI: 'hide' });
        if (asked && asked.catch) asked.catch(function () {});
      } catch (e) { /* not allowed here: the game plays in the page */ }
    }
    if (Module._unipede_start_audio) Module._unipede_start_audio();
  }
  // A context made before the touch waits suspended: each touch resumes it.
  function resumeAudio() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  // A touch gives the page the right to these only as it ends (pointerup, touchend).
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, function () { firstGesture(); resumeAudio(); }, { capture: true, passive: true });
  });

  // Hidden: paused as by the back button, and the loop stops; shown again on the pause menu.
  document.addEventListener('visibilitychange', function () {
    if (Module._unipede_page_hidden) Module._unipede_page_hidden(document.hidden ? 1 : 0);
  });
})();
