// The page around the program: the preset word from the address, the canvas
// that is the main window, the keys, the input dialog and the message box as
// modal elements, the end notice, and the browser's turns between ticks.
// Runs before the program's runtime; library.js calls into it.
var PlanetenPage = (function () {
  'use strict';

  var page = {};
  var el = function (id) { return document.getElementById(id); };
  var screen = el('screen');
  var canvas = el('grafik');
  var context = null;
  var modalOpen = false;
  var ended = false;
  // Keys before the program runs, then the program's own handler.
  var earlyKeys = [];
  var sendKey = null;
  var keyWaiter = null;

  // The chords a browser keeps before the program has said otherwise.
  var BrowserShift = 1, BrowserCtrl = 2, BrowserAlt = 4, BrowserAltGraph = 8, BrowserMeta = 16;

  // ?Wort or #Wort: the one word of the command line (hosts may drop a query).
  page.presetWord = function () {
    var raw = location.search.length > 1 ? location.search.substring(1) : location.hash.substring(1);
    try {
      return decodeURIComponent(raw);
    } catch (e) {
      return raw;
    }
  };

  // --- The browser's turn. A message through a MessageChannel comes back
  // within a fraction of a millisecond; a timeout set from there is not
  // clamped to 4 ms, as it would be when set from another timeout.
  var channel = new MessageChannel();
  var afterMessage = [];
  channel.port1.onmessage = function () {
    var f = afterMessage.shift();
    if (f) f();
  };
  var nextTurn = function (f) {
    afterMessage.push(f);
    channel.port2.postMessage(0);
  };
  var whenVisible = function (f) {
    var listener = function () {
      if (document.hidden) return;
      document.removeEventListener('visibilitychange', listener);
      nextTurn(f);
    };
    document.addEventListener('visibilitychange', listener);
  };

  // Comes back once the clock has reached until; a hidden page waits until it
  // is shown again, so a background tab costs nothing. A timeout may come a
  // millisecond late, so the last two milliseconds pass in turns of the
  // event loop instead: a 1 ms wait then takes 1 ms.
  var Precise = 2;
  page.yieldUntil = function (until, wakeUp) {
    var check = function () {
      if (document.hidden) {
        whenVisible(check);
        return;
      }
      var left = until - performance.now();
      if (left > Precise)
        setTimeout(function () { nextTurn(check); }, Math.floor(left - Precise));
      else if (left > 0)
        nextTurn(check);
      else
        wakeUp();
    };
    nextTurn(check);
  };

  page.waitForKey = function (wakeUp) {
    keyWaiter = wakeUp;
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
        (e.metaKey ? BrowserMeta : 0);
  };

  document.addEventListener('keydown', function (e) {
    // The dialogs take their own keys; after the end the keys are the browser's.
    // A key that a dialog has used (Return, Esc) has closed it on its way
    // here: it is not the program's either.
    if (modalOpen || ended || e.isComposing || e.defaultPrevented) return;
    var modifiers = modifiersOf(e);
    if (sendKey) {
      if (sendKey(e.key, modifiers)) e.preventDefault();
      wakeForKey();
      return;
    }
    earlyKeys.push([e.key, modifiers]);
    if (!(modifiers & (BrowserCtrl | BrowserAlt | BrowserMeta)) && e.key !== 'F5' && e.key !== 'F11')
      e.preventDefault();
  });

  page.startKeys = function (send) {
    sendKey = send;
    var keys = earlyKeys;
    earlyKeys = [];
    keys.forEach(function (k) { send(k[0], k[1]); });
    canvas.focus();
  };

  // --- The canvas: one buffer pixel per CSS pixel, never smoothed. A window
  // that has become smaller than the picture shows it scaled to fit.
  page.viewportWidth = function () { return document.documentElement.clientWidth || window.innerWidth; };
  page.viewportHeight = function () { return document.documentElement.clientHeight || window.innerHeight; };

  var fit = function () {
    if (!canvas.width || !canvas.height) return;
    var s = Math.min(1, page.viewportWidth() / canvas.width, page.viewportHeight() / canvas.height);
    screen.style.transform = s < 1 ? 'scale(' + s + ')' : '';
  };
  window.addEventListener('resize', fit);

  page.setCanvas = function (width, height) {
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    screen.style.width = width + 'px';
    screen.style.height = height + 'px';
    context = canvas.getContext('2d', { alpha: false });
    context.imageSmoothingEnabled = false;
    fit();
  };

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
  // a turn of its own, outside the event that closed them.
  var backdrop = el('modal');
  var openModal = function (box) {
    modalOpen = true;
    backdrop.hidden = false;
    box.hidden = false;
  };
  var closeModal = function (box) {
    box.hidden = true;
    backdrop.hidden = true;
    modalOpen = false;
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
  // Centred over the canvas, as a dialog over the main window's client area.
  var centre = function (box, width, height) {
    box.style.left = Math.trunc((canvas.width - width) / 2) + 'px';
    box.style.top = Math.trunc((canvas.height - height) / 2) + 'px';
  };
  var CaptionHeight = 22;

  var dialog = el('eingabe');
  var edit = el('edit');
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
  dialog.addEventListener('keydown', function (e) {
    if (e.key === 'Enter') {
      // A focused button is the one Return presses; otherwise the default, OK.
      e.preventDefault();
      finishDialog(document.activeElement !== escButton);
    } else if (e.key === 'Escape') {
      e.preventDefault();
      finishDialog(false);
    } else if (e.key === 'Tab') {
      e.preventDefault();
      cycleFocus(e, [edit, okButton, escButton]);
    }
  });
  // Coming back to the page puts the keyboard into the edit box again, all of it selected.
  var naechster = function () {
    edit.focus();
    edit.select();
  };
  window.addEventListener('focus', function () {
    if (dialogDone) naechster();
  });

  // layout: the numbers of backends/web/Window.cpp's AskLine, in its order.
  page.ask = function (prompt, answer, layout, done) {
    var i = 0;
    var next = function () { return layout[i++]; };
    var width = next(), side = next(), clientHeight = next();
    var client = dialog.querySelector('.client');
    dialog.style.width = width + 'px';
    dialog.style.borderWidth = side + 'px';
    client.style.height = clientHeight + 'px';
    place(edit, next(), next(), next(), next());
    place(okButton, next(), next(), next(), next());
    place(escButton, next(), next(), next(), next());
    place(label, next(), next(), next(), next());
    label.style.fontSize = next() + 'px';
    dialog.style.fontSize = next() + 'px';
    label.textContent = prompt;
    edit.value = answer;
    el('eingabe-titel').textContent = 'Eingabe';
    centre(dialog, width, CaptionHeight + clientHeight + 2 * side);
    dialogDone = done;
    openModal(dialog);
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
    openModal(messageBox);
    centre(messageBox, messageBox.offsetWidth, messageBox.offsetHeight);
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

  page.showEnd = function () {
    ended = true;
    keyWaiter = null;
    el('ende').hidden = false;
    document.body.classList.add('beendet');
  };

  return page;
})();

// The program's name, as the desktop takes it from its file, and its one word.
Module['thisProgram'] = 'planetenschleifen';
Module['arguments'] = PlanetenPage.presetWord() ? [PlanetenPage.presetWord()] : [];
