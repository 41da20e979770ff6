// The page's side of the web host (page.h): sleeping through Asyncify, the canvas, Web Audio tones,
// browser storage and the page's notices.
mergeInto(LibraryManager.library, {
  $LW__postset: 'LW.init();',
  $LW__deps: ['$FS', '$IDBFS', '$LWAlarm'],
  $LW: {
    storageDir: '/lumenwatch',
    storage: '',
    finish: null,  // ends the current sleep
    finishFrame: null,  // ends the current sleep for a frame
    shot: false,
    canvas: null,
    ended: false,
    faceShown: false,
    screenLock: null,
    screenLockAsked: false,
    context: null,
    image: null,
    syncing: false,
    syncAgain: false,
    audio: null,
    resting: false,  // we suspended the audio context after a while of silence
    waking: false,   // and asked it to run again
    restTimer: 0,
    run: null,  // the oscillator and gain of the current run of tones, and where it stands
    restAfterSeconds: 5,
    rampSeconds: 0.002,
    leadSeconds: 0.05,
    keptGapSeconds: 2,
    volume: 0.12,
    keepTime: false,  // an alarm is set: a hidden tab keeps its time and its sound ready
    clock: null,      // the worker whose timers a hidden tab keeps to
    clockTimers: {},
    clockNext: 1,
    // A hidden tab that keeps its time wakes this often, as browsers wake one before they throttle
    // it to once a minute.
    hiddenWakeMs: 1000,

    init: function() {
      addOnPreRun(LW.openStorage);
      if (typeof document === 'undefined') return;
      LW.canvas = document.getElementById('canvas');
      LW.context = LW.canvas.getContext('2d', {alpha: false});
      // The observer tells the canvas's size once laid out, before the first paint, without
      // making the browser lay the page out at once.
      if (window.ResizeObserver) {
        new ResizeObserver(LW.resized).observe(LW.canvas);
      } else {
        LW.layout();
        window.addEventListener('resize', LW.layout);
      }
      document.addEventListener('pointerdown', LW.allowSound, true);
      document.addEventListener('keydown', LW.allowSound, true);
      // A click beside the keys and links gives the keys back to the clock.
      document.addEventListener('pointerdown', function(event) {
        if (!event.target.closest || !event.target.closest('#keys, a, button')) LW.canvas.focus();
      });
      var link = document.getElementById('screenshot');
      if (link) {
        link.addEventListener('click', function(event) {
          event.preventDefault();
          LW.shot = true;
          LW.wakeSoon();
          LW.canvas.focus();
        });
      }
      document.addEventListener('visibilitychange', function() {
        if (document.hidden && LW.finishFrame) LW.finishFrame();
        if (document.hidden && LW.storage) LW.persist();  // the page may not be shown again
        LW.holdScreen();
      });
      window.addEventListener('pagehide', function() { if (LW.storage) LW.persist(); });
      LW.keepOffline();
      LW.canvas.focus();
    },

    // The canvas's backing store follows its laid-out size in device pixels; the page's style sizes
    // it before the first frame, so that nothing moves once the clock runs.
    layout: function() {
      var box = LW.canvas.getBoundingClientRect();
      var ratio = window.devicePixelRatio || 1;
      LW.setCanvasSize(Math.round(box.width * ratio), Math.round(box.height * ratio));
    },

    resized: function(entries) {
      var entry = entries[entries.length - 1], ratio = window.devicePixelRatio || 1;
      var device = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
      if (device) LW.setCanvasSize(device.inlineSize, device.blockSize);
      else LW.setCanvasSize(Math.round(entry.contentRect.width * ratio), Math.round(entry.contentRect.height * ratio));
    },

    setCanvasSize: function(width, height) {
      var bw = Math.max(1, width), bh = Math.max(1, height);
      if (LW.canvas.width !== bw || LW.canvas.height !== bh) {
        LW.canvas.width = bw;
        LW.canvas.height = bh;
        LW.wakeSoon();
      }
    },

    // The page's files for offline visits (the service worker beside the page).
    keepOffline: function() {
      if (!navigator.serviceWorker || !window.isSecureContext) return;
      var register = function() {
        navigator.serviceWorker.register('sw.js').catch(function(error) {
          err('lumenwatch: the page cannot be kept for offline visits (' + error + ')');
        });
      };
      // After the page's load, so that its files come first (this code may come after it).
      if (document.readyState === 'complete') register();
      else window.addEventListener('load', register);
      // A worker that takes over from another is a new build, which a reload shows.
      var kept = !!navigator.serviceWorker.controller;
      navigator.serviceWorker.addEventListener('controllerchange', function() {
        var notice = document.getElementById('new-version');
        if (kept && notice) notice.hidden = false;
        kept = true;
      });
    },

    // While an alarm is set the audio context does not rest, so that the ringing can sound in a
    // hidden tab, and a hidden tab's timers are a worker's, which the browser does not hold back.
    setKeepTime: function(on) {
      if (on === LW.keepTime) return;
      LW.keepTime = on;
      if (on && LW.audio && LW.resting) LW.wake(LW.audio);
      if (!on && LW.audio) LW.restLater(0);
    },

    // fn after ms, as a handle for LW.cancel.
    later: function(fn, ms) {
      if (!(LW.keepTime && document.hidden && LW.startClock())) return {timer: setTimeout(fn, ms)};
      var id = LW.clockNext++;
      LW.clockTimers[id] = fn;
      LW.clock.postMessage([id, Math.max(ms, LW.hiddenWakeMs)]);
      return {clock: id};
    },

    cancel: function(handle) {
      if (!handle) return;
      if (handle.timer) clearTimeout(handle.timer);
      if (handle.clock && LW.clockTimers[handle.clock]) {
        delete LW.clockTimers[handle.clock];
        LW.clock.postMessage([handle.clock, -1]);
      }
    },

    startClock: function() {
      if (LW.clock || !window.Worker) return LW.clock;
      var code = 'var t = {}; onmessage = function(e) { var id = e.data[0];' +
                 ' if (e.data[1] < 0) { clearTimeout(t[id]); delete t[id]; return; }' +
                 ' t[id] = setTimeout(function() { delete t[id]; postMessage(id); }, e.data[1]); };';
      try {
        LW.clock = new Worker(URL.createObjectURL(new Blob([code], {type: 'text/javascript'})));
      } catch (e) {
        return null;
      }
      LW.clock.onmessage = function(event) {
        var fn = LW.clockTimers[event.data];
        delete LW.clockTimers[event.data];
        if (fn) fn();
      };
      return LW.clock;
    },

    // The screen stays on while a face is shown in the visible page.
    holdScreen: function() {
      var wanted = !document.hidden && !LW.ended && LW.faceShown;
      if (wanted && !LW.screenLock && !LW.screenLockAsked && navigator.wakeLock) {
        LW.screenLockAsked = true;
        navigator.wakeLock.request('screen').then(function(lock) {
          LW.screenLockAsked = false;
          LW.screenLock = lock;
          lock.addEventListener('release', function() {
            if (LW.screenLock === lock) LW.screenLock = null;
          });
          LW.holdScreen();  // things may have changed meanwhile
        }, function() { LW.screenLockAsked = false; });
      } else if (!wanted && LW.screenLock) {
        var lock = LW.screenLock;
        LW.screenLock = null;
        lock.release();
      }
    },

    openStorage: function() {
      try {
        FS.mkdir(LW.storageDir);
        FS.mount(IDBFS, {}, LW.storageDir);
      } catch (e) {
        LW.noStorage(e);
        return;
      }
      addRunDependency('lw-storage');
      try {
        FS.syncfs(true, function(error) {
          if (error) {
            LW.noStorage(error);
          } else {
            LW.storage = LW.storageDir;
            LW.takeAllShared();
            window.addEventListener('storage', function(event) { if (event.key) LW.takeShared(event.key); });
            // Taken again before each key or tap reaches the clock: a save of a page that went a
            // moment before this one came may reach this page's storage only after its start.
            document.addEventListener('keydown', LW.takeAllShared, true);
            document.addEventListener('pointerdown', LW.takeAllShared, true);
          }
          removeRunDependency('lw-storage');
        });
      } catch (e) {
        LW.noStorage(e);
        removeRunDependency('lw-storage');
      }
    },

    // A saved file is also written at once, whole, to the origin's local storage: it is there even
    // when the page goes the next moment, and every other open tab takes it (a storage event) into
    // its own files before its next read. Its copy there is the newest, over the one in IndexedDB.
    sharedPrefix: 'lumenwatch-file:',

    share: function(name) {
      try {
        var bytes = FS.readFile(LW.storageDir + '/' + name), text = '';
        for (var i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
        localStorage.setItem(LW.sharedPrefix + name, text);
      } catch (e) {}  // no local storage: IndexedDB alone keeps it, for this tab's next visit
    },

    // The file as the newest save left it (the latest value, also when several tabs saved at once).
    takeShared: function(key) {
      var text = null;
      try {
        text = localStorage.getItem(key);
      } catch (e) {}
      if (text === null || key.indexOf(LW.sharedPrefix) !== 0) return;
      var name = key.slice(LW.sharedPrefix.length), bytes = new Uint8Array(text.length);
      if (name.indexOf('/') >= 0) return;
      for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      try {
        FS.writeFile(LW.storageDir + '/' + name, bytes);
      } catch (e) {}
    },

    takeAllShared: function() {
      try {
        for (var i = 0; i < localStorage.length; ++i) LW.takeShared(localStorage.key(i));
      } catch (e) {}
    },

    noStorage: function(error) {
      err('lumenwatch: this browser keeps no storage for the page, so the graphic speed is not kept (' + error + ')');
    },

    // One write to IndexedDB at a time; one that comes meanwhile follows it.
    persist: function() {
      if (LW.syncing) {
        LW.syncAgain = true;
        return;
      }
      LW.syncing = true;
      FS.syncfs(false, function(error) {
        LW.syncing = false;
        if (error) err('lumenwatch: could not keep the files in browser storage: ' + error);
        if (LW.syncAgain) {
          LW.syncAgain = false;
          LW.persist();
        }
      });
    },

    // Events arrive inside the program's callbacks: the sleep ends after they have returned.
    wakeSoon: function() {
      var finish = LW.finish;
      if (finish) Promise.resolve().then(finish);
    },

    sleep: function(wakeUp, ms, frame) {
      var timer = null, done = false;
      LW.finish = function() {
        if (done) return;
        done = true;
        LW.finish = null;
        LW.finishFrame = null;
        LW.cancel(timer);
        wakeUp();
      };
      if (frame) {
        // Only the frame ends this sleep, or the page hidden, which has no frames.
        var finish = LW.finishFrame = LW.finish;
        LW.finish = null;
        requestAnimationFrame(finish);
      } else {
        timer = LW.later(LW.finish, ms);
      }
    },

    allowSound: function() {
      var notice = document.getElementById('sound');
      if (notice) notice.hidden = true;
      if (!LW.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try {
          LW.audio = new Context();
        } catch (e) {
          return;
        }
      }
      if (LW.resting) return;  // the next tone wakes it
      if (LW.audio.state === 'suspended') LW.audio.resume();
      LW.restLater(0);
    },

    // A running audio context costs the browser an audio thread even in silence: it is suspended
    // after a while without tones, as the desktop closes its device, and resumed by the next tone.
    restLater: function(busySeconds) {
      clearTimeout(LW.restTimer);
      var after = Module['lwRestAfterSeconds'] || LW.restAfterSeconds;
      LW.restTimer = setTimeout(LW.rest, (busySeconds + after) * 1000);
    },

    rest: function() {
      var audio = LW.audio;
      if (!audio || audio.state !== 'running' || LW.keepTime) return;
      if (LW.run && LW.run.endTime > audio.currentTime) {
        LW.restLater(LW.run.endTime - audio.currentTime);
        return;
      }
      LW.run = null;
      LW.resting = true;
      audio.suspend();
    },

    // Its clock stands still until it runs again, so tones scheduled meanwhile keep their lead.
    wake: function(audio) {
      LW.resting = false;
      LW.waking = true;
      var woken = function() { LW.waking = false; };
      audio.resume().then(woken, woken);
    },

    // A run of tones is one oscillator whose frequency changes at the tones' edges, so that tones
    // that follow each other keep the wave's phase; only the run's ends are ramped.
    tone: function(start, duration, rate, hz, ticks, late) {
      // The test build's record: the machine's time of the tone, how late it came, and when the
      // page sounds it.
      var record = Module['lwTones'] ? {t: start / rate, hz: hz, ticks: ticks, calledMs: Date.now(), lateS: late} : null;
      if (record) Module['lwTones'].push(record);
      if (duration > 0 && hz > 0) LWAlarm.toneCame(duration / rate, late);
      var audio = LW.audio;
      if (audio && LW.resting && duration > 0) LW.wake(audio);
      if (!audio || (audio.state !== 'running' && !LW.waking) || duration <= 0) {
        LW.run = null;
        return;
      }
      var now = audio.currentTime, run = LW.run;
      var follows = run && start === run.endStep && run.endTime > now + LW.rampSeconds;
      if (!follows) {
        var oscillator = audio.createOscillator(), gain = audio.createGain();
        oscillator.type = 'square';
        oscillator.connect(gain).connect(audio.destination);
        // A pause between runs keeps its length, also for tones that came at once (a page woken
        // late catches up its machine).
        var gap = run ? (start - run.endStep) / rate : Infinity;
        var begin = Math.max(now + LW.leadSeconds, gap < LW.keptGapSeconds ? run.endTime + gap : 0);
        gain.gain.setValueAtTime(0, begin);
        oscillator.start(begin);
        run = LW.run = {oscillator: oscillator, gain: gain, step: start, time: begin, level: 0};
      }
      var from = run.time + (start - run.step) / rate;
      var to = run.time + (start + duration - run.step) / rate;
      if (record) record.soundsMs = record.calledMs + (from - now) * 1000;
      var audible = hz > 0 && hz * 2 < audio.sampleRate;
      var level = audible ? LW.volume : 0;
      var gain = run.gain.gain;
      gain.cancelScheduledValues(from - LW.rampSeconds);  // the last tone's fade: it is followed
      gain.setValueAtTime(run.level, from);
      if (audible) run.oscillator.frequency.setValueAtTime(hz, from);
      gain.linearRampToValueAtTime(level, from + LW.rampSeconds);
      gain.setValueAtTime(level, to - LW.rampSeconds);
      gain.linearRampToValueAtTime(0, to);
      run.oscillator.stop(to + LW.rampSeconds);
      run.level = level;
      run.endStep = start + duration;
      run.endTime = to;
      LW.restLater(to - now);
    },
  },

  lw_wait__deps: ['$LW'],
  lw_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) { LW.sleep(wakeUp, ms, false); });
  },

  lw_wait_frame__deps: ['$LW'],
  lw_wait_frame: function() {
    return Asyncify.handleSleep(function(wakeUp) { LW.sleep(wakeUp, 0, true); });
  },

  lw_wake__deps: ['$LW'],
  lw_wake: function() { LW.wakeSoon(); },

  lw_canvas_size__deps: ['$LW'],
  lw_canvas_size: function(width, height) {
    HEAP32[width >> 2] = LW.canvas ? LW.canvas.width : 0;
    HEAP32[height >> 2] = LW.canvas ? LW.canvas.height : 0;
  },

  lw_present__deps: ['$LW'],
  lw_present: function(pixels, width, height, x, y, w, h) {
    var image = LW.image;
    if (!image || image.width !== width || image.height !== height || image.data.buffer !== HEAPU8.buffer ||
        image.data.byteOffset !== pixels) {
      image = LW.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    }
    LW.context.putImageData(image, 0, 0, x, y, w, h);
    if (Module['lwFirstFrameMs'] === undefined) {
      Module['lwFirstFrameMs'] = performance.now();
      var loading = document.getElementById('loading');
      if (loading) loading.hidden = true;
    }
  },

  lw_toggle_full_screen: function() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
  },

  lw_download: function(bytes, size, name) {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: 'image/png'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
  },

  lw_take_shot_request__deps: ['$LW'],
  lw_take_shot_request: function() {
    var asked = LW.shot;
    LW.shot = false;
    return asked ? 1 : 0;
  },

  lw_tone__deps: ['$LW'],
  lw_tone: function(start, duration, rate, hz, ticks, late) { LW.tone(start, duration, rate, hz, ticks, late); },

  lw_machine_at: function(step, rate) {
    Module['lwStep'] = step;
    Module['lwRate'] = rate;
    Module['lwStepMs'] = performance.now();
  },

  lw_storage_directory__deps: ['$LW'],
  lw_storage_directory: function(out, size) { stringToUTF8(LW.storage, out, size); },

  lw_persist__deps: ['$LW'],
  lw_persist: function(name) {
    if (!LW.storage) return;
    LW.share(UTF8ToString(name));
    LW.persist();
  },

  lw_show_ended__deps: ['$LW', '$LWKeys', '$LWWords'],
  lw_show_ended: function(ended) {
    var notice = document.getElementById('ended');
    if (notice) notice.hidden = !ended;
    if (ended) Module['lwEnded'] = (Module['lwEnded'] || 0) + 1;
    LW.ended = !!ended;
    if (ended) {
      LW.setKeepTime(false);  // the alarm ended with its clock
      if (notice) LWWords.sayNow(notice.textContent);
    }
    LW.holdScreen();
    LWKeys.render();
  },

  // Its bytes, a NUL among them as any other, and their count; -1 when the address has none.
  lw_start_option: function(name, out, size) {
    var value = typeof location === 'undefined' ? null : new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null) return -1;
    return stringToUTF8(value, out, size);
  },

  lw_show_refusal: function(line) {
    var box = typeof document === 'undefined' ? null : document.getElementById('refused');
    if (!box) return;
    var told = document.createElement('p');
    told.textContent = UTF8ToString(line);
    box.appendChild(told);
    box.hidden = false;
    box.onclick = function() { box.hidden = true; };  // it may cover keys: a tap puts it away
  },

  lw_local_time: function(fields) {
    var d = new Date(), i = fields >> 2;
    HEAP32[i] = d.getFullYear();
    HEAP32[i + 1] = d.getMonth() + 1;
    HEAP32[i + 2] = d.getDate();
    HEAP32[i + 3] = d.getHours();
    HEAP32[i + 4] = d.getMinutes();
    HEAP32[i + 5] = d.getSeconds();
    HEAP32[i + 6] = d.getMilliseconds();
  },
});
