// What the page tells of the program's mode: a status line for screen
// readers, and the screen kept awake (where the browser grants it) while
// the animation runs, not while it is paused, asks or has ended. Runs after
// page.js.
(function (page) {
  'use strict';

  var line = document.getElementById('status');
  var Texts = {
    laeuft: 'Die Animation läuft.',
    wartet: 'Angehalten: weiter mit einer Taste.',
    eingabe: 'Eine Frage ist offen.',
    meldung: 'Eine Meldung ist offen.',
    beendet: 'Planetenschleifen ist beendet.',
  };
  // Single steps run and wait with every key: only a mode that lasts counts.
  var Settle = 300;
  var settledMode = null;
  var timer = null;

  var wakeLock = navigator.wakeLock || null;
  var lock = null;
  var asking = false;
  var keepAwake = function () {
    var wanted = settledMode === 'laeuft' && !document.hidden;
    if (wanted && !lock && !asking && wakeLock) {
      asking = true;
      wakeLock.request('screen').then(function (l) {
        asking = false;
        lock = l;
        // The browser takes it back when the page is hidden.
        l.addEventListener('release', function () {
          if (lock === l) lock = null;
        });
        keepAwake();
      }, function () {
        // Refused (a setting, a low battery): the screen may sleep.
        asking = false;
      });
    } else if (!wanted && lock) {
      var l = lock;
      lock = null;
      l.release().catch(function () {});
    }
  };
  document.addEventListener('visibilitychange', keepAwake);

  var settle = function () {
    timer = null;
    if (page.mode === settledMode) return;
    settledMode = page.mode;
    line.textContent = Texts[settledMode] || '';
    document.body.setAttribute('data-modus', settledMode);
    keepAwake();
  };
  page.onMode(function () {
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(settle, Settle);
  });
})(PlanetenPage);
