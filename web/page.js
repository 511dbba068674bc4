// The page around the game: its arguments from the address, the texts of the page in the game's
// seven languages, full screen and sound on the first touch, no browser gesture on a drag, and the
// game paused while the page is hidden.
(function () {
  'use strict';

  var TEXTS = {
    en: { turn: 'Turn your phone sideways to play', storage: 'Progress cannot be saved in this browser: it is kept until the page closes.', closed: 'Unipede is closed. Tap to play again.' },
    es: { turn: 'Gira el teléfono para jugar', storage: 'Este navegador no puede guardar el progreso: se conserva hasta cerrar la página.', closed: 'Unipede está cerrado. Toca para volver a jugar.' },
    it: { turn: 'Ruota il telefono per giocare', storage: 'Questo browser non può salvare i progressi: restano finché la pagina è aperta.', closed: 'Unipede è chiuso. Tocca per giocare di nuovo.' },
    fr: { turn: 'Tournez votre téléphone pour jouer', storage: 'Ce navigateur ne peut pas enregistrer la progression : elle est gardée jusqu’à la fermeture de la page.', closed: 'Unipede est fermé. Touchez pour rejouer.' },
    de: { turn: 'Dreh dein Handy zum Spielen quer', storage: 'Dieser Browser kann den Fortschritt nicht speichern: Er bleibt, bis die Seite geschlossen wird.', closed: 'Unipede ist beendet. Tippe, um wieder zu spielen.' },
    nl: { turn: 'Draai je telefoon om te spelen', storage: 'Deze browser kan de voortgang niet bewaren: die blijft tot de pagina sluit.', closed: 'Unipede is gesloten. Tik om opnieuw te spelen.' },
    pt: { turn: 'Vire o telefone para jogar', storage: 'Este navegador não pode guardar o progresso: fica guardado até fechar a página.', closed: 'O Unipede foi fechado. Toque para jogar de novo.' }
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
  var closedCard = document.getElementById('closed');
  document.getElementById('closed-text').textContent = texts.closed;
  // pointerup: the page's touches make no clicks.
  closedCard.addEventListener('pointerup', function () { location.reload(); });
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
    // The game closed (its Exit button): a card to play again in place of a frozen frame.
    onGameEnded: function (code) {
      console.log('unipede: ended with code ' + code);
      closedCard.style.display = 'flex';
    },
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

  // Hidden, or held upright under the turn card: paused as by the back button, and the loop
  // stops; shown again on the pause menu.
  var portrait = window.matchMedia('(orientation: portrait)');
  var paused = false;
  function pauseWhenOutOfSight() {
    var away = document.hidden || portrait.matches;
    if (away === paused || !Module._unipede_page_hidden) return;
    paused = away;
    Module._unipede_page_hidden(away ? 1 : 0);
  }
  document.addEventListener('visibilitychange', pauseWhenOutOfSight);
  portrait.addEventListener('change', pauseWhenOutOfSight);
  // The first frame drawn, in milliseconds from the navigation (the page's measures read it).
  function noteFirstFrame() {
    if (Module._unipede_frame_count() >= 1) Module.firstFrameMs = performance.now();
    else requestAnimationFrame(noteFirstFrame);
  }
  Module.onGameStarted = function () {
    pauseWhenOutOfSight();
    noteFirstFrame();
  };

  // The browser's back button stays in the page: a history entry of our own catches it, and the
  // game gets escape, as from a phone's back button.
  history.pushState({ unipede: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ unipede: true }, '');
    if (Module._unipede_back) Module._unipede_back();
  });

  // Every file kept after the first visit: the game starts with no network.
  if ('serviceWorker' in navigator && !new URLSearchParams(location.search).has('headless'))
    navigator.serviceWorker.register('service-worker.js').catch(function (e) { console.warn('No offline copy: ' + e); });
})();
