// The C++ side's calls into the page (backends/web/Browser.h): thin
// wrappers over PlanetenPage (page.js); the yielding ones hand the program's
// stack to ASYNCIFY until the page calls back.
mergeInto(LibraryManager.library, {
  web_screen_width: function () {
    return PlanetenPage.screenWidth();
  },
  web_screen_height: function () {
    return PlanetenPage.screenHeight();
  },
  web_set_canvas: function (width, height) {
    PlanetenPage.setCanvas(width, height);
  },
  web_mark_pixels: function (rgba, width, height, left, top, w, h) {
    PlanetenPage.markPixels(function () {
      // A view made when it is used: a grown memory has a new buffer.
      return new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    }, width, height, left, top, w, h);
  },
  web_flush_pixels: function () {
    PlanetenPage.flushPixels();
  },
  web_start_keys: function () {
    PlanetenPage.startKeys(function (key, modifiers) {
      var name = Module['_web_key_name']();
      stringToUTF8(key, name, 64);
      return Module['_web_key_down'](modifiers);
    });
  },
  web_offer_file__deps: ['$FS'],
  web_offer_file: function (path) {
    var name = UTF8ToString(path);
    var bytes = FS.readFile(name);
    // The bytes go to the download; an empty file keeps the name taken, as
    // the downloaded file takes it in the user's folder, so that the next
    // snapshot takes the next name instead of one the browser would change.
    FS.writeFile(name, new Uint8Array(0));
    PlanetenPage.offerDownload(name.split('/').pop(), bytes);
  },
  web_show_end: function () {
    PlanetenPage.showEnd();
  },
  web_yield: function (until) {
    return Asyncify.handleSleep(function (wakeUp) {
      PlanetenPage.yieldUntil(until, wakeUp);
    });
  },
  web_wait_for_key: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      PlanetenPage.waitForKey(wakeUp);
    });
  },
  web_message: function (caption, text) {
    return Asyncify.handleSleep(function (wakeUp) {
      PlanetenPage.message(UTF8ToString(caption), UTF8ToString(text), wakeUp);
    });
  },
  web_ask: function (prompt, answer, layout, out, size) {
    return Asyncify.handleSleep(function (wakeUp) {
      var values = Array.prototype.slice.call(HEAP32.subarray(layout >> 2, (layout >> 2) + 21));
      PlanetenPage.ask(UTF8ToString(prompt), UTF8ToString(answer), values, function (ok, text) {
        stringToUTF8(text, out, size);
        wakeUp(ok ? 1 : 0);
      });
    });
  },
});
