// The export page: its German form composes the export tool's command line,
// the tool's own main runs it on files in the browser's memory, and the page
// shows the table, the chart and the film and offers every file as a
// download. Runs before the tool's runtime, which calls main only when asked.
var ExportPage = (function () {
  'use strict';

  var page = {};
  var el = function (id) { return document.getElementById(id); };
  var form = el('formular');
  var button = el('los');
  var decoder = new TextDecoder('utf-8');

  // The tool's defaults and ranges (FormDefaults.cpp), once the runtime is there.
  var defaults = null;
  // What the tool writes to its standard output and error during one run.
  var output = { out: [], err: [] };
  var busy = false;
  // An abort has stopped the runtime: only loading the page again helps.
  var broken = false;
  // The blob addresses of the results shown, given back before the next ones.
  var addresses = [];
  // Requests answered, and the time from the last click to its results on the screen.
  var answered = 0;
  var lastMs = null;

  page.stdout = function (byte) { output.out.push(byte); };
  page.stderr = function (byte) { output.err.push(byte); };

  var value = function (id) { return el(id).value.trim(); };
  var sky = function () { return el('art-himmel').checked; };

  // --- The form: only the fields of the kind chosen are shown.
  var update = function () {
    el('modell').hidden = sky();
    el('himmel').hidden = !sky();
    el('film-zeile').hidden = sky();
    el('film-optionen').hidden = !el('film').checked;
    el('arbeitsblatt-zeile').hidden = !sky() || !el('karte').value;
    el('csv-hinweis').textContent = sky() ? 'je Tag eine Zeile' : 'je Schritt (3 Tage) eine Zeile';
  };
  form.addEventListener('change', update);

  var fill = function () {
    el('tage').value = defaults.tage;
    el('tage-hinweis').textContent = '(1 bis ' + defaults.maxTage + ')';
    el('breite').value = defaults.breite;
    el('hoehe').value = defaults.hoehe;
    el('jeder').value = defaults.jeder;
    el('tempo').value = defaults.tempo;
    el('von').placeholder = 'heute';
    el('bis').placeholder = 'TT.MM.JJJJ';
    el('datum-hinweis').textContent = 'TT.MM.JJJJ, zwischen 01.01.' + defaults.erstesJahr + ' und 31.12.' +
        defaults.letztesJahr + '; ohne Ende die nächsten ' + defaults.schleifen + ' Schleifen';
    update();
  };

  // The files' names come from the word or the planet.
  var baseName = function () {
    if (sky()) return el('planet').value.toLowerCase();
    var name = value('wort').replace(/[^\p{L}\p{N}_-]+/gu, '_').substring(0, 60).replace(/^_+|_+$/g, '');
    return name || 'modell';
  };

  // The request as the command line would have it: the arguments, the files
  // they name (with what each is) and the name of the table's own file. An
  // option keeps the tool's default when its field is empty or holds it.
  page.request = function () {
    var args = [], files = [];
    var option = function (name, text, standard) {
      if (text !== '' && text !== String(standard)) args.push(name, text);
    };
    var file = function (name, fileName, what, type) {
      args.push(name, fileName);
      files.push({ name: fileName, what: what, type: type });
    };
    var base = baseName();
    var chart = el('karte').value;
    var chartType = chart === 'svg' ? 'image/svg+xml' : 'image/gif';
    if (sky()) {
      args.push('--himmel', el('planet').value);
      option('--von', value('von'));
      option('--bis', value('bis'));
      if (el('csv').checked) file('--csv', base + '.csv', 'CSV-Tabelle', 'text/csv');
      if (chart && el('arbeitsblatt').checked) {
        file('--karte', base + '-arbeitsblatt.' + chart, 'Arbeitsblatt', chartType);
        args.push('--arbeitsblatt');
      } else if (chart) {
        file('--karte', base + '-karte.' + chart, 'Karte', chartType);
      }
    } else {
      var word = value('wort');
      // A word that begins like an option is still the word.
      if (word.charAt(0) === '-') args.push('--');
      if (word !== '') args.push(word);
      option('--tage', value('tage'), defaults.tage);
      if (el('csv').checked) file('--csv', base + '.csv', 'CSV-Tabelle', 'text/csv');
      if (el('film').checked) {
        file('--gif', base + '.gif', 'Film', 'image/gif');
        var width = value('breite'), height = value('hoehe');
        if (width !== String(defaults.breite) || height !== String(defaults.hoehe))
          args.push('--groesse', width + 'x' + height);
        option('--jeder', value('jeder'), defaults.jeder);
        option('--tempo', value('tempo'), defaults.tempo);
        if (el('tasten').checked) args.push('--tasten');
      }
      if (chart) file('--karte', base + '-karte.' + chart, 'Karte', chartType);
    }
    return { args: args, files: files, table: base + '-tabelle.txt' };
  };

  // For a shell of the desktop: quoted where the shell would read more into it.
  var shellWord = function (arg) {
    return /^[\p{L}\p{N}_.,:=+\/%@-]+$/u.test(arg) ? arg : "'" + arg.replace(/'/g, "'\\''") + "'";
  };
  page.commandLine = function (args) {
    return ['planetenschleifen-export'].concat(args.map(shellWord)).join(' ');
  };

  // --- A run of the tool in a folder of its own, left empty after it.
  var Folder = '/ausgabe';
  var emptyFolder = function () {
    if (!FS.analyzePath(Folder).exists) FS.mkdir(Folder);
    FS.readdir(Folder).forEach(function (name) {
      if (name !== '.' && name !== '..') FS.unlink(Folder + '/' + name);
    });
  };

  var run = function (request) {
    emptyFolder();
    FS.chdir(Folder);
    output = { out: [], err: [] };
    var status = null;
    var stack = stackSave();
    try {
      status = Module.callMain(request.args);
      // The standard output is no terminal and keeps a buffer; main does not end the process.
      Module._fflush(0);
    } catch (e) {
      broken = true;
      output.err = Array.from(new TextEncoder().encode(
          'Unerwarteter Fehler im Programm (' + e + '). Bitte die Seite neu laden.'));
    }
    stackRestore(stack);
    var made = request.files.filter(function (f) { return FS.analyzePath(f.name).exists; })
        .map(function (f) { return { name: f.name, what: f.what, type: f.type, bytes: FS.readFile(f.name) }; });
    emptyFolder();
    return { status: status, out: new Uint8Array(output.out), err: new Uint8Array(output.err), files: made };
  };

  // --- The results.
  var size = function (bytes) {
    if (bytes < 1024) return bytes + ' Bytes';
    var kb = bytes / 1024;
    return (kb < 1024 ? kb.toLocaleString('de-DE', { maximumFractionDigits: 0 }) + ' KB'
                      : (kb / 1024).toLocaleString('de-DE', { maximumFractionDigits: 1 }) + ' MB');
  };

  var address = function (bytes, type) {
    var url = URL.createObjectURL(new Blob([bytes], { type: type }));
    addresses.push(url);
    return url;
  };

  var offer = function (list, name, what, url, bytes) {
    var item = document.createElement('li');
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.textContent = name;
    item.appendChild(link);
    item.appendChild(document.createTextNode(' – ' + what + ', ' + size(bytes.length)));
    list.appendChild(item);
  };

  var picture = function (what, name, url) {
    var figure = document.createElement('figure');
    var image = document.createElement('img');
    image.src = url;
    image.alt = what + ' ' + name;
    var caption = document.createElement('figcaption');
    caption.textContent = what + ': ' + name;
    figure.appendChild(image);
    figure.appendChild(caption);
    el('bilder').appendChild(figure);
  };

  var show = function (request, result) {
    addresses.forEach(function (url) { URL.revokeObjectURL(url); });
    addresses = [];
    var list = el('dateien');
    list.textContent = '';
    el('bilder').textContent = '';

    el('aufruf').textContent = 'Auf der Kommandozeile: ' + page.commandLine(request.args);
    el('aufruf').hidden = false;
    var errors = decoder.decode(result.err);
    el('fehler').textContent = errors;
    el('fehler').hidden = errors === '';
    var table = decoder.decode(result.out);
    el('tabelle').textContent = table;
    el('tabelle').hidden = table === '';

    if (result.out.length > 0)
      offer(list, request.table, 'die Tabelle als Text', address(result.out, 'text/plain;charset=utf-8'), result.out);
    result.files.forEach(function (f) {
      var url = address(f.bytes, f.type);
      offer(list, f.name, f.what, url, f.bytes);
      if (f.type !== 'text/csv') picture(f.what, f.name, url);
    });
    el('dateien-block').hidden = list.children.length === 0;

    var files = list.children.length;
    if (broken)
      el('zustand').textContent = 'Das Programm ist stehen geblieben.';
    else if (result.status !== 0)
      el('zustand').textContent = 'Nicht gelungen (Rückgabewert ' + result.status + '): die Meldung steht darunter.';
    else
      el('zustand').textContent = 'Fertig: ' + (files === 1 ? 'eine Datei' : files + ' Dateien') + ' zum Herunterladen.';
  };

  form.addEventListener('submit', function (e) {
    e.preventDefault();
    if (busy || broken || !defaults) return;
    var start = performance.now();
    var request = page.request();
    busy = true;
    button.disabled = true;
    el('zustand').textContent = 'Wird berechnet …';
    // The notice reaches the screen before the tool runs: a film takes seconds.
    requestAnimationFrame(function () {
      setTimeout(function () {
        show(request, run(request));
        busy = false;
        button.disabled = broken;
        requestAnimationFrame(function () {
          lastMs = performance.now() - start;
          ++answered;
        });
      }, 0);
    });
  });

  // For tests and benchmarks: requests answered, and the last one's time to the screen.
  page.answered = function () { return answered; };
  page.lastMs = function () { return lastMs; };

  page.ready = function () {
    defaults = JSON.parse(UTF8ToString(Module._export_form_defaults()));
    fill();
    el('zustand').textContent = 'Bereit.';
    button.disabled = false;
  };

  return page;
})();

Module['thisProgram'] = 'planetenschleifen-export';
Module['stdin'] = function () { return null; };
Module['stdout'] = ExportPage.stdout;
Module['stderr'] = ExportPage.stderr;
Module['onRuntimeInitialized'] = ExportPage.ready;
