// The page's side of the web host, in web_library.js: canvas, sound, sleep, storage, messages.
#pragma once

#include <cstdint>

extern "C" {

// --- sleeping (Asyncify: the program's stack waits, the browser runs) ---------------------------
// Sleep up to `ms` milliseconds; a key, a change of visibility or a screenshot request ends it early.
void lw_wait(double ms);
// Sleep until the browser's next animation frame; in a hidden page, until it is shown again.
void lw_wait_frame();
// End the current sleep now (input came).
void lw_wake();

// --- the picture ---------------------------------------------------------------------------------
// The canvas's size in device pixels, laid out to the largest 4:3 that fits the page.
void lw_canvas_size(int* width, int* height);
// Send the rectangle at x, y of w x h pixels of the RGBA picture (`width` pixels a row) to the canvas.
void lw_present(const std::uint32_t* pixels, int width, int height, int x, int y, int w, int h);
// Switch the canvas's full screen on or off.
void lw_toggle_full_screen();
// Offer bytes as a download under `name`.
void lw_download(const std::uint8_t* bytes, int size, const char* name);
// True once since the screenshot link was last clicked.
int lw_take_shot_request();

// --- sound ---------------------------------------------------------------------------------------
// A square wave of `hz` from machine step `start` for `duration` steps; silent until a gesture
// allowed sound. `ticks` as the program asked for them; the machine started it `lateSeconds` ago
// in real time (a hidden page catching up).
void lw_tone(double start, double duration, double stepsPerSecond, double hz, double ticks, double lateSeconds);

// --- the machine's standing, files, the end ---------------------------------------------------------
// Where the machine stands, for the page's figures.
void lw_machine_at(double step, double stepsPerSecond);
// The directory kept in browser storage into `out` of `size` bytes; "" when the browser keeps none.
void lw_storage_directory(char* out, int size);
// The file `name` of the storage directory was saved: keep it for the next visit, and for every
// other tab of the page at once.
void lw_persist(const char* name);
// The machine shows another screen of keys (a KeyScreen, key_screen.h) or enables other F-keys
// (bit k - 1 for F-key k), for the page's key bar.
void lw_key_screen(int screen, unsigned enabledKeys);
// The screen in words (ScreenReading, screen_reading.h): all its text, the news for the polite live
// region, and the alarm line of the face last shown.
void lw_screen_reading(const char* text, const char* news, const char* alarm);
// Show or hide the page's notice that the clock has ended.
void lw_show_ended(int ended);
// The value of the page address's parameter `name` into `out` of `size` bytes (cut to fit, no NUL
// added), and how many bytes it took; -1 when the address has none.
int lw_start_option(const char* name, char* out, int size);
// Tell a refused start choice on the page, beside its footer: the console's line.
void lw_show_refusal(const char* line);
// The local date and time: year, month, day, hour, minute, second and milliseconds.
void lw_local_time(int* fields);
}
