// The page's side of the web host (page.h): sleeping through Asyncify, the canvas, Web Audio tones,
// browser storage and the page's notices.
mergeInto(LibraryManager.library, {
  $LW__postset: 'LW.init();',
  $LW__deps: ['$FS', '$IDBFS'],
  $LW: {
    storageDir: '/lumenwatch',
    storage: '',
    finish: null,  // ends the current sleep
    shot: false,
    canvas: null,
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
    volume: 0.12,

    init: function() {
      addOnPreRun(LW.openStorage);
      if (typeof document === 'undefined') return;
      LW.canvas = document.getElementById('canvas');
      LW.context = LW.canvas.getContext('2d', {alpha: false});
      LW.layout();
      window.addEventListener('resize', LW.layout);
      document.addEventListener('pointerdown', LW.allowSound, true);
      document.addEventListener('keydown', LW.allowSound, true);
      document.addEventListener('pointerdown', function() { LW.canvas.focus(); });
      var link = document.getElementById('screenshot');
      if (link) {
        link.addEventListener('click', function(event) {
          event.preventDefault();
          LW.shot = true;
          LW.wakeSoon();
        });
      }
      LW.canvas.focus();
    },

    // The largest 4:3 canvas above the bar, in device pixels.
    layout: function() {
      var bar = document.getElementById('bar');
      var width = window.innerWidth, height = window.innerHeight - (bar ? bar.offsetHeight : 0);
      var w = Math.max(1, Math.floor(Math.min(width, height * 4 / 3)));
      var h = Math.max(1, Math.floor(w * 3 / 4));
      LW.canvas.style.width = w + 'px';
      LW.canvas.style.height = h + 'px';
      var ratio = window.devicePixelRatio || 1;
      var bw = Math.round(w * ratio), bh = Math.round(h * ratio);
      if (LW.canvas.width !== bw || LW.canvas.height !== bh) {
        LW.canvas.width = bw;
        LW.canvas.height = bh;
        LW.wakeSoon();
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
          if (error) LW.noStorage(error); else LW.storage = LW.storageDir;
          removeRunDependency('lw-storage');
        });
      } catch (e) {
        LW.noStorage(e);
        removeRunDependency('lw-storage');
      }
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
      var timer = 0, done = false;
      LW.finish = function() {
        if (done) return;
        done = true;
        LW.finish = null;
        clearTimeout(timer);
        wakeUp();
      };
      if (frame) {
        var finish = LW.finish;
        LW.finish = null;  // only the frame ends this sleep
        requestAnimationFrame(finish);
      } else {
        timer = setTimeout(LW.finish, ms);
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
      if (!audio || audio.state !== 'running') return;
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
    tone: function(start, duration, rate, hz, ticks) {
      if (Module['lwTones']) Module['lwTones'].push({t: start / rate, hz: hz, ticks: ticks});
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
        var begin = Math.max(now + LW.leadSeconds, run ? run.endTime : 0);
        gain.gain.setValueAtTime(0, begin);
        oscillator.start(begin);
        run = LW.run = {oscillator: oscillator, gain: gain, step: start, time: begin, level: 0};
      }
      var from = run.time + (start - run.step) / rate;
      var to = run.time + (start + duration - run.step) / rate;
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
    if (Module['lwFirstFrameMs'] === undefined) Module['lwFirstFrameMs'] = performance.now();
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
  lw_tone: function(start, duration, rate, hz, ticks) { LW.tone(start, duration, rate, hz, ticks); },

  lw_machine_at: function(step, rate) {
    Module['lwStep'] = step;
    Module['lwRate'] = rate;
    Module['lwStepMs'] = performance.now();
  },

  lw_storage_directory__deps: ['$LW'],
  lw_storage_directory: function(out, size) { stringToUTF8(LW.storage, out, size); },

  lw_persist__deps: ['$LW'],
  lw_persist: function() { if (LW.storage) LW.persist(); },

  lw_show_ended: function(ended) {
    var notice = document.getElementById('ended');
    if (notice) notice.hidden = !ended;
    if (ended) Module['lwEnded'] = (Module['lwEnded'] || 0) + 1;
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
