// The page's controls beside the keyboard: the row of buttons that stand
// for the keys (shown for fingers, and on request), full screen from its
// button and from F11, and the help. Runs after page.js.
(function (page) {
  'use strict';

  var el = function (id) { return document.getElementById(id); };
  var canvas = el('grafik');
  var bar = el('leiste');
  var fullButton = el('vollbild');

  // --- Full screen: the whole page, the buttons included; the picture
  // takes the new size as any other window size.
  var root = document.documentElement;
  var requestFull = root.requestFullscreen || root.webkitRequestFullscreen;
  var exitFull = document.exitFullscreen || document.webkitExitFullscreen;
  var fullElement = function () { return document.fullscreenElement || document.webkitFullscreenElement || null; };
  var canGoFull = !!requestFull && !!(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  page.toggleFullScreen = function () {
    if (!canGoFull) return;
    var done = fullElement() ? exitFull.call(document) : requestFull.call(root);
    if (done && done.catch) done.catch(function () {});
  };
  var showFull = function () { fullButton.setAttribute('aria-pressed', fullElement() ? 'true' : 'false'); };
  document.addEventListener('fullscreenchange', showFull);
  document.addEventListener('webkitfullscreenchange', showFull);
  showFull();
  fullButton.hidden = !canGoFull;
  // F11 goes to the program as on the desktop; the page, not the browser,
  // goes full screen, so that F11 and the button undo each other.
  document.addEventListener('keydown', function (e) {
    if (e.key !== 'F11' || e.shiftKey || e.ctrlKey || e.altKey || e.metaKey || !canGoFull) return;
    e.preventDefault();
    if (!e.repeat) page.toggleFullScreen();
  });

  // --- The buttons: each one gives its key to the program, through the
  // keyboard's own path. The keyboard stays with the picture meanwhile.
  var keyButtons = Array.prototype.filter.call(bar.querySelectorAll('button'), function (b) {
    return b.dataset.key !== undefined;
  });
  keyButtons.forEach(function (b) {
    b.addEventListener('mousedown', function (e) { e.preventDefault(); });
    b.addEventListener('click', function () {
      page.pressKey(b.dataset.key, b.dataset.ctrl ? page.Ctrl : 0);
      if (b === fullButton) page.toggleFullScreen();
    });
  });
  // While a dialog has the keys, and after the end, the keys' buttons rest.
  page.onMode(function (mode) {
    var resting = mode === 'eingabe' || mode === 'meldung' || mode === 'beendet';
    keyButtons.forEach(function (b) { b.disabled = resting && b !== fullButton; });
  });

  // Shown for fingers (a coarse pointer), on request anywhere: a tap or a
  // click into the picture; "Knöpfe aus" hides them. The choice lasts as
  // long as the tab, over a new start.
  var coarse = window.matchMedia ? matchMedia('(pointer: coarse)') : null;
  var Choice = 'planetenschleifen-knoepfe';
  var chosen = function () {
    try {
      return sessionStorage.getItem(Choice);
    } catch (e) {
      return null;
    }
  };
  var choose = function (shown) {
    try {
      sessionStorage.setItem(Choice, shown ? '1' : '0');
    } catch (e) {
      // Without storage the choice lasts until the next start.
    }
    showBar(shown);
  };
  var fingers = function () { return coarse !== null && coarse.matches; };
  var showBar = function (shown) {
    bar.hidden = !shown;
    page.largeDialogs = shown || fingers();
    canvas.title = shown ? '' : 'Ein Klick ins Bild zeigt die Knöpfe und die Hilfe.';
    page.measure();
  };
  var followChoice = function () {
    var c = chosen();
    showBar(c !== null ? c === '1' : fingers());
  };
  followChoice();
  if (coarse) {
    if (coarse.addEventListener) coarse.addEventListener('change', followChoice);
    else coarse.addListener(followChoice);
  }
  canvas.addEventListener('click', function () {
    if (bar.hidden) choose(true);
  });
  el('leiste-zu').addEventListener('click', function () { choose(false); });

  // --- The help: a box over everything; the program runs on behind it,
  // but no key reaches it.
  var help = el('hilfe');
  var closeButton = el('hilfe-zu');
  var openHelp = function () {
    help.hidden = false;
    page.setPageBoxOpen(true);
    // From its beginning, also where the screen is too small for all of it.
    closeButton.focus({ preventScroll: true });
    el('hilfe-text').scrollTop = 0;
  };
  var closeHelp = function () {
    help.hidden = true;
    page.setPageBoxOpen(false);
    page.refocus();
  };
  el('hilfe-auf').addEventListener('click', openHelp);
  closeButton.addEventListener('click', closeHelp);
  help.addEventListener('click', function (e) {
    if (e.target === help) closeHelp();
  });
  help.addEventListener('keydown', function (e) {
    if (e.key === 'Escape' || e.key === 'Enter') {
      e.preventDefault();
      closeHelp();
    } else if (e.key === 'Tab') {
      // The one control keeps the keyboard.
      e.preventDefault();
    }
  });
})(PlanetenPage);
