// What the page (backends/web/library.js over page.js) does for the web
// platform. Texts cross as UTF-8; the functions marked as yielding return
// to the browser's event loop and come back later (ASYNCIFY).
#pragma once

extern "C" {

// The size the screen has now, in buffer pixels: the picture's part of
// the browser window, each buffer pixel a square of whole device pixels.
int web_screen_width();
int web_screen_height();
// Makes the canvas width x height buffer pixels.
void web_set_canvas(int width, int height);
// The rectangle (left, top, w, h) of rgba, a picture of width x height
// pixels in RGBA bytes, has changed: the page copies it onto the canvas
// before the browser next paints (rgba must stay valid until then or until
// web_flush_pixels).
void web_mark_pixels(const void* rgba, int width, int height, int left, int top, int w, int h);
// Copies what has been marked onto the canvas now.
void web_flush_pixels();
// Hands the keys that came before the program ran to web_key_down.
void web_start_keys();
// Offers the file of the in-memory file system as a download and removes it.
void web_offer_file(const char* path);
// Shows the notice that the program has ended, over the last picture.
void web_show_end();

// Yielding: returns after at least one turn of the browser's event loop,
// about when performance.now() reaches until (at most half a millisecond
// early, late by what the browser's timeout came late) and the page is visible.
void web_yield(double until);
// Yielding: returns once a key has come.
void web_wait_for_key();
// Yielding: the modal message box; returns when the user has closed it.
void web_message(const char* caption, const char* text);
// Yielding: the input dialog with its layout (console/Eingabe.h); writes the
// edited text into out (size bytes) and returns 1 for OK, 0 for "Abbruch".
int web_ask(const char* prompt, const char* answer, const int* layout, char* out, int size);
}
