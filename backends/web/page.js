// The page around the program: the preset word from the address, the canvas
// that is the main window and the size of its screen, the keys, the input
// dialog and the message box as modal elements, the end notice, the
// program's mode, and the browser's turns between ticks. Runs before the
// program's runtime; library.js calls into it, controls.js and status.js
// build on it.
var PlanetenPage = (function () {
  'use strict';

  var page = {};
  var el = function (id) { return document.getElementById(id); };
  var screen = el('screen');
  var canvas = el('grafik');
  var context = null;
  var modalOpen = false;
  // A box of the page itself (the help) over everything.
  var pageBoxOpen = false;
  var ended = false;
  // Keys before the program runs, then the program's own handler.
  var earlyKeys = [];
  var sendKey = null;
  var keyWaiter = null;

  // The modifiers of a key as the program takes them (backends/web/KeyTranslation.h).
  var BrowserShift = 1, BrowserCtrl = 2, BrowserAlt = 4, BrowserAltGraph = 8, BrowserMeta = 16, BrowserRepeat = 32;
  page.Ctrl = BrowserCtrl;

  // ?Wort or #Wort: the one word of the command line (hosts may drop a query).
  page.presetWord = function () {
    var raw = location.search.length > 1 ? location.search.substring(1) : location.hash.substring(1);
    try {
      return decodeURIComponent(raw);
    } catch (e) {
      return raw;
    }
  };
  // A new word in the address starts the program anew, as a reload would.
  window.addEventListener('hashchange', function () { location.reload(); });

  // --- What the program does: 'laeuft' (the animation runs), 'wartet' (for
  // a key: paused or in single steps), 'eingabe' (a question is open),
  // 'meldung' (a message), 'beendet'. Listeners hear of every change.
  page.mode = null;
  var modeListeners = [];
  page.onMode = function (listener) { modeListeners.push(listener); };
  var setMode = function (mode) {
    if (mode === page.mode) return;
    page.mode = mode;
    modeListeners.forEach(function (l) { l(mode); });
  };

  // --- The browser's turn. A message the window posts to itself comes back
  // within hundredths of a millisecond in chromium and in WebKit, where one
  // through a MessageChannel takes tenths (bench/web/turns.mjs); a timeout
  // set from a message is not clamped to 4 ms, as one set from another
  // timeout would be. The program comes back on a message only.
  var TurnMessage = 'planetenschleifen: turn';
  var afterMessage = [];
  window.addEventListener('message', function (e) {
    if (e.source !== window || e.data !== TurnMessage) return;
    e.stopImmediatePropagation();
    var f = afterMessage.shift();
    if (f) f();
  });
  var nextTurn = function (f) {
    afterMessage.push(f);
    window.postMessage(TurnMessage, '*');
  };
  var whenVisible = function (f) {
    var listener = function () {
      if (document.hidden) return;
      document.removeEventListener('visibilitychange', listener);
      nextTurn(f);
    };
    document.addEventListener('visibilitychange', listener);
  };

  // Comes back about when the clock reaches until, at most half a
  // millisecond early, and late by what the browser's timeout came late:
  // the program's clock (backends/web/ProgramClock.h) keeps the difference.
  // Sleeps meanwhile; a hidden page waits until it is shown again, so a
  // background tab costs nothing.
  page.yieldUntil = function (until, wakeUp) {
    setMode('laeuft');
    // The first look comes from the program, which goes on only after a turn.
    var look = function (turned) {
      var left = until - performance.now();
      if (document.hidden)
        whenVisible(again);
      else if (left >= 0.5)
        setTimeout(function () { nextTurn(again); }, Math.round(left));
      else if (turned)
        wakeUp();
      else
        nextTurn(wakeUp);
    };
    var again = function () { look(true); };
    look(false);
  };

  page.waitForKey = function (wakeUp) {
    keyWaiter = wakeUp;
    setMode('wartet');
  };
  // Whether the program sleeps until a key comes (a look for tests and benchmarks).
  page.waitingForKey = function () {
    return keyWaiter !== null;
  };

  var wakeForKey = function () {
    if (!keyWaiter) return;
    var w = keyWaiter;
    keyWaiter = null;
    nextTurn(w);
  };

  // --- Keys.
  var modifiersOf = function (e) {
    return (e.shiftKey ? BrowserShift : 0) | (e.ctrlKey ? BrowserCtrl : 0) | (e.altKey ? BrowserAlt : 0) |
        (e.getModifierState && e.getModifierState('AltGraph') ? BrowserAltGraph : 0) |
        (e.metaKey ? BrowserMeta : 0) | (e.repeat ? BrowserRepeat : 0);
  };

  // The one way into the program, for the keyboard and the buttons alike:
  // the key's value (KeyboardEvent.key) and the modifiers. Returns whether
  // the page keeps the key from the browser; false while a dialog has the
  // keys and after the end.
  page.pressKey = function (key, modifiers) {
    if (modalOpen || pageBoxOpen || ended) return false;
    if (sendKey) {
      var kept = sendKey(key, modifiers);
      wakeForKey();
      return kept;
    }
    earlyKeys.push([key, modifiers]);
    return !(modifiers & (BrowserCtrl | BrowserAlt | BrowserMeta)) && key !== 'F5' && key !== 'F11';
  };

  document.addEventListener('keydown', function (e) {
    // A key that a dialog has used (Return, Esc) has closed it on its way
    // here: it is not the program's.
    if (e.isComposing || e.defaultPrevented) return;
    if (page.pressKey(e.key, modifiersOf(e))) e.preventDefault();
  });

  page.startKeys = function (send) {
    sendKey = send;
    var keys = earlyKeys;
    earlyKeys = [];
    keys.forEach(function (k) { send(k[0], k[1]); });
    canvas.focus();
  };

  // A box of the page over everything keeps the keys from the program while it is open.
  page.setPageBoxOpen = function (open) {
    pageBoxOpen = open;
  };

  // --- The screen: the picture's area in whole device pixels. A buffer
  // pixel is a square of as many device pixels as the device pixel ratio
  // rounded down, so that the picture is never smoothed nor unevenly
  // scaled. The program takes a new size at the start of its next tick, as
  // the desktop's program takes a new screen; an open dialog keeps the old
  // one until it closes.
  var area = el('bild');
  var wanted = { width: 0, height: 0, ratio: 1, block: 1 };
  var sizeListeners = [];
  var measure = function () {
    var ratio = window.devicePixelRatio || 1;
    var block = Math.max(1, Math.floor(ratio + 0.001));
    var box = area.getBoundingClientRect();
    var next = { width: Math.floor((box.width * ratio + 0.01) / block),
                 height: Math.floor((box.height * ratio + 0.01) / block), ratio: ratio, block: block };
    if (next.width === wanted.width && next.height === wanted.height && next.ratio === wanted.ratio) return;
    wanted = next;
    styleCanvas();
    sizeListeners.forEach(function (l) { l(); });
    // A program waiting for a key lays out the new screen now.
    wakeForKey();
  };
  page.screenWidth = function () {
    if (!wanted.width) measure();
    return wanted.width;
  };
  page.screenHeight = function () {
    if (!wanted.height) measure();
    return wanted.height;
  };
  page.onScreenSize = function (listener) { sizeListeners.push(listener); };

  if (window.ResizeObserver) new ResizeObserver(measure).observe(area);
  window.addEventListener('resize', measure);
  // The ratio alone changes on a move to another monitor.
  var watchRatio = function () {
    if (!window.matchMedia) return;
    var query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    var changed = function () {
      if (query.removeEventListener) query.removeEventListener('change', changed);
      else query.removeListener(changed);
      measure();
      watchRatio();
    };
    if (query.addEventListener) query.addEventListener('change', changed);
    else query.addListener(changed);
  };
  watchRatio();

  var styleCanvas = function () {
    if (!canvas.width || !canvas.height) return;
    var scale = wanted.block / wanted.ratio;
    var width = canvas.width * scale + 'px', height = canvas.height * scale + 'px';
    canvas.style.width = screen.style.width = width;
    canvas.style.height = screen.style.height = height;
  };

  page.setCanvas = function (width, height) {
    canvas.width = width;
    canvas.height = height;
    context = canvas.getContext('2d', { alpha: false });
    context.imageSmoothingEnabled = false;
    styleCanvas();
  };
  // For what changes the area at once (the buttons shown or hidden).
  page.measure = measure;

  // The program may draw many frames between two paints of the browser; only
  // the last one is seen, so the pixels go over once, just before the paint.
  var frame = null;
  page.markPixels = function (pixels, width, height, left, top, w, h) {
    var right = left + w, bottom = top + h;
    if (frame) {
      left = Math.min(left, frame.left);
      top = Math.min(top, frame.top);
      right = Math.max(right, frame.right);
      bottom = Math.max(bottom, frame.bottom);
    }
    var requested = frame !== null && frame.requested;
    frame = { pixels: pixels, width: width, height: height, requested: requested,
              left: left, top: top, right: Math.min(right, width), bottom: Math.min(bottom, height) };
    if (!requested) {
      frame.requested = true;
      requestAnimationFrame(page.flushPixels);
    }
  };
  page.flushPixels = function () {
    if (!frame) return;
    var f = frame;
    frame = null;
    if (f.right > f.left && f.bottom > f.top)
      context.putImageData(new ImageData(f.pixels(), f.width, f.height), 0, 0, f.left, f.top,
                           f.right - f.left, f.bottom - f.top);
  };

  // --- Modal elements: the input dialog and the message box. Both trap the
  // keyboard and the mouse until they close; what closes them calls back on
  // a turn of its own, outside the event that closed them. For fingers
  // (largeDialogs, set by controls.js) both come in a larger form.
  page.largeDialogs = false;
  var backdrop = el('modal');
  var openBox = null;
  var openModal = function (box, mode) {
    modalOpen = true;
    backdrop.hidden = false;
    box.classList.toggle('gross', page.largeDialogs);
    box.hidden = false;
    openBox = box;
    centre(box);
    setMode(mode);
  };
  var closeModal = function (box) {
    box.hidden = true;
    backdrop.hidden = true;
    modalOpen = false;
    openBox = null;
    canvas.focus();
  };
  // Tab and Shift+Tab go round the box's controls.
  var cycleFocus = function (e, controls) {
    var i = controls.indexOf(document.activeElement);
    var next = e.shiftKey ? (i <= 0 ? controls.length - 1 : i - 1) : (i + 1) % controls.length;
    controls[next].focus();
  };
  var place = function (node, left, top, width, height) {
    node.style.left = left + 'px';
    node.style.top = top + 'px';
    node.style.width = width + 'px';
    node.style.height = height + 'px';
  };
  // What can be seen of the canvas, in CSS pixels.
  var shownWidth = function () { return Math.min(canvas.offsetWidth, area.clientWidth); };
  var shownHeight = function () { return Math.min(canvas.offsetHeight, area.clientHeight); };
  // Centred over what is seen of the canvas, as a dialog over the main
  // window's client area; again whenever the window changes its size.
  var centre = function (box) {
    box.style.left = Math.max(0, Math.trunc((shownWidth() - box.offsetWidth) / 2)) + 'px';
    box.style.top = Math.max(0, Math.trunc((shownHeight() - box.offsetHeight) / 2)) + 'px';
  };
  page.onScreenSize(function () {
    if (openBox) centre(openBox);
  });

  var dialog = el('eingabe');
  var edit = el('edit');
  var yesButton = el('ja');
  var noButton = el('nein');
  var okButton = el('okbtn');
  var escButton = el('escbtn');
  var label = el('label1');
  var dialogDone = null;

  var finishDialog = function (ok) {
    if (!dialogDone) return;
    var done = dialogDone;
    dialogDone = null;
    var text = edit.value;
    closeModal(dialog);
    nextTurn(function () { done(ok, text); });
  };
  okButton.addEventListener('click', function () { finishDialog(true); });
  escButton.addEventListener('click', function () { finishDialog(false); });
  // A finger's answer is the letter alone, given at once.
  var answerWith = function (letter) {
    edit.value = letter;
    finishDialog(true);
  };
  yesButton.addEventListener('click', function () { answerWith('j'); });
  noButton.addEventListener('click', function () { answerWith('n'); });
  dialog.addEventListener('keydown', function (e) {
    if (e.key === 'Enter') {
      // A focused button is the one Return presses; otherwise the default, OK.
      e.preventDefault();
      if (document.activeElement === yesButton || document.activeElement === noButton)
        document.activeElement.click();
      else
        finishDialog(document.activeElement !== escButton);
    } else if (e.key === 'Escape') {
      e.preventDefault();
      finishDialog(false);
    } else if (e.key === 'Tab') {
      e.preventDefault();
      cycleFocus(e, page.largeDialogs ? [edit, yesButton, noButton, okButton, escButton]
                                      : [edit, okButton, escButton]);
    }
  });
  // Coming back to the page puts the keyboard into the edit box again, all of it selected.
  var naechster = function () {
    edit.focus();
    edit.select();
  };
  window.addEventListener('focus', function () {
    if (dialogDone && !pageBoxOpen) naechster();
  });
  page.refocus = function () {
    if (dialogDone) naechster();
    else if (messageDone) messageOk.focus();
    else if (ended) el('neustart').focus();
    else canvas.focus();
  };

  // layout: the numbers of backends/web/Window.cpp's AskLine, in its order.
  page.ask = function (prompt, answer, layout, done) {
    var i = 0;
    var next = function () { return layout[i++]; };
    var client = dialog.querySelector('.client');
    var width = next(), side = next(), clientHeight = next();
    dialog.style.width = width + 'px';
    dialog.style.borderWidth = side + 'px';
    client.style.height = clientHeight + 'px';
    place(edit, next(), next(), next(), next());
    place(okButton, next(), next(), next(), next());
    place(escButton, next(), next(), next(), next());
    place(label, next(), next(), next(), next());
    label.style.fontSize = next() + 'px';
    dialog.style.fontSize = next() + 'px';
    if (page.largeDialogs) {
      // The finger's form lays itself out; only its width is given.
      [client, edit, okButton, escButton, label].forEach(function (n) { n.removeAttribute('style'); });
      dialog.style.width = Math.max(Math.min(560, shownWidth() - 16), 280) + 'px';
      dialog.style.fontSize = '';
    }
    // No on-screen keyboard over the question: the letters have buttons.
    edit.inputMode = page.largeDialogs ? 'none' : 'text';
    label.textContent = prompt;
    edit.value = answer;
    el('eingabe-titel').textContent = 'Eingabe';
    dialogDone = done;
    openModal(dialog, 'eingabe');
    naechster();
  };

  var messageBox = el('meldung');
  var messageOk = el('meldung-ok');
  var messageDone = null;
  var finishMessage = function () {
    if (!messageDone) return;
    var done = messageDone;
    messageDone = null;
    closeModal(messageBox);
    nextTurn(done);
  };
  messageOk.addEventListener('click', finishMessage);
  messageBox.addEventListener('keydown', function (e) {
    if (e.key === 'Enter' || e.key === 'Escape' || e.key === ' ') {
      e.preventDefault();
      finishMessage();
    } else if (e.key === 'Tab') {
      e.preventDefault();
    }
  });

  page.message = function (caption, text, done) {
    el('meldung-titel').textContent = caption;
    el('meldung-text').textContent = text;
    messageDone = done;
    openModal(messageBox, 'meldung');
    messageOk.focus();
  };

  // --- Snapshots as downloads.
  page.offerDownload = function (name, bytes) {
    var url = URL.createObjectURL(new Blob([bytes], { type: 'image/gif' }));
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  };

  // The end: the last picture stays, with the notice and its button over it.
  var restart = el('neustart');
  restart.addEventListener('click', function () { location.reload(); });
  page.showEnd = function () {
    ended = true;
    keyWaiter = null;
    el('ende').hidden = false;
    document.body.classList.add('beendet');
    setMode('beendet');
    if (!pageBoxOpen) restart.focus();
  };

  return page;
})();

// The program's name, as the desktop takes it from its file, and its one word.
Module['thisProgram'] = 'planetenschleifen';
Module['arguments'] = PlanetenPage.presetWord() ? [PlanetenPage.presetWord()] : [];
