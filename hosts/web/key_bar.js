// The page's key bar: the clock's keys for fingers and mice, labelled by what they do on the screen
// the machine shows now (lw_key_screen, from key_screen.h); a press goes in as that key's press on
// the canvas, as a keyboard's would. An answer can be typed with the device's own keyboard too.
mergeInto(LibraryManager.library, {
  $LWKeys__postset: 'LWKeys.init();',
  $LWKeys__deps: ['$LW', '$LWAlarm'],
  $LWKeys: {
    screen: 0,
    enabledKeys: 0,
    panel: null,
    answer: null,
    toggle: null,
    // By KeyScreen (key_screen.h): [key name, its caption, what it does there].
    screens: null,
    faceScreens: [2, 3],
    // The screens that read a typed answer, and the device keyboard each wants.
    typing: {3: 'text', 5: 'decimal'},
    snooze: ['Enter', 'Enter', 'snooze', 'alert wide'],
    startAgain: ['Enter', 'Enter', 'start again', 'wide'],

    init: function() {
      if (typeof document === 'undefined') return;
      LWKeys.panel = document.getElementById('keys');
      LWKeys.answer = document.getElementById('answer');
      LWKeys.toggle = document.getElementById('keys-toggle');
      if (!LWKeys.panel) return;
      LWKeys.screens = LWKeys.makeScreens();
      // The keys leave the focus where it is: on the canvas, or on the answer being typed.
      LWKeys.panel.addEventListener('pointerdown', function(event) {
        if (event.target.closest('.key')) event.preventDefault();
      });
      LWKeys.panel.addEventListener('click', function(event) {
        var key = event.target.closest('.key');
        if (key && !key.disabled) LWKeys.press(key.dataset.key);
      });
      if (LWKeys.answer) {
        LWKeys.answer.addEventListener('input', LWKeys.typed);
        LWKeys.answer.addEventListener('keydown', LWKeys.answerKey);
      }
      if (LWKeys.toggle) {
        LWKeys.toggle.addEventListener('click', LWKeys.toggled);
        LWKeys.toggle.setAttribute('aria-expanded', String(LWKeys.shown()));
      }
      document.addEventListener('keydown', LWKeys.keyboardUsed, true);
      LWAlarm.onChange = LWKeys.render;
    },

    makeScreens: function() {
      var keys = function(chars) {
        return chars.split('').map(function(c) { return [c, c, '']; });
      };
      var editing = [['Backspace', '\u232B', 'delete'], ['Enter', 'Enter', 'answer'], ['Escape', 'Esc', 'clear']];
      return [
        [],
        [['1', '1', 'viewport'], ['2', '2', 'full screen'], ['Escape', 'Esc', 'end']],
        [['F1', 'F1', 'key help'], ['F2', 'F2', 'set alarm'], ['F3', 'F3', 'graphic'], ['F4', 'F4', 'skins'],
         ['F5', 'F5', 'speed up'], ['F6', 'F6', 'slow down'], ['F7', 'F7', 'alarm off'], ['Enter', 'Enter', 'continue'],
         ['Escape', 'Esc', 'end']],
        keys('1234567890APM').concat(editing),
        keys('12345678').concat([['Escape', 'Esc', '']]),
        keys('1234567890.').concat(editing),
        [['F1', 'F1', 'back to the clock'], ['ArrowUp', '\u2191', 'faster'], ['ArrowDown', '\u2193', 'slower']],
      ];
    },

    // The machine shows another screen, or enables other keys.
    show: function(screen, enabledKeys) {
      LWKeys.screen = screen;
      LWKeys.enabledKeys = enabledKeys;
      LW.faceShown = LWKeys.faceScreens.indexOf(screen) >= 0;
      LW.holdScreen();
      LWKeys.render();
      if (screen === 3) LWAlarm.alarmBeingSet();
    },

    keysNow: function() {
      if (LW.ended) return [LWKeys.startAgain];
      var keys = (LWKeys.screens && LWKeys.screens[LWKeys.screen]) || [];
      return LWAlarm.ringing ? [LWKeys.snooze].concat(keys) : keys;
    },

    // An F-key does something only while the machine has it enabled.
    enabled: function(name) {
      var f = /^F([1-7])$/.exec(name);
      return !f || (LWKeys.enabledKeys & (1 << (f[1] - 1))) !== 0;
    },

    render: function() {
      var panel = LWKeys.panel;
      if (!panel) return;
      panel.querySelectorAll('.key').forEach(function(old) { old.remove(); });
      LWKeys.keysNow().forEach(function(k) {
        var button = document.createElement('button');
        button.type = 'button';
        button.className = 'key' + (k[3] ? ' ' + k[3] : '');
        button.dataset.key = k[0];
        button.disabled = !LWKeys.enabled(k[0]);
        var caption = document.createElement('kbd');
        caption.textContent = k[1];
        button.appendChild(caption);
        if (k[2]) {
          var does = document.createElement('span');
          does.textContent = k[2];
          button.appendChild(does);
        }
        // Named as it reads, so that a visitor who speaks what they see finds it.
        button.setAttribute('aria-label', k[1] + (k[2] ? ' ' + k[2] : ''));
        panel.appendChild(button);
      });
      LWKeys.showAnswer();
    },

    // The field for the device's own keyboard, while an answer is read.
    showAnswer: function() {
      var answer = LWKeys.answer;
      if (!answer) return;
      var mode = LW.ended ? null : LWKeys.typing[LWKeys.screen];
      var was = !answer.hidden;
      answer.hidden = !mode;
      if (mode) {
        answer.inputMode = mode;
        answer.value = '';
        // A finger that asked for the answer gets the keyboard at once.
        if (!was && window.matchMedia('(pointer: coarse)').matches) answer.focus();
      } else if (was && document.activeElement === answer) {
        LW.canvas.focus();
      }
    },

    press: function(name) {
      LW.canvas.dispatchEvent(new KeyboardEvent('keydown', {key: name, bubbles: true, cancelable: true}));
    },

    typed: function() {
      var text = LWKeys.answer.value;
      LWKeys.answer.value = '';
      for (var i = 0; i < text.length; ++i) {
        if (text.charCodeAt(i) >= 32 && text.charCodeAt(i) <= 126) LWKeys.press(text[i]);
      }
    },

    // Typing goes in through `input`, so that phone keyboards work; these keys change no text.
    answerKey: function(event) {
      if (event.isComposing || ['Enter', 'Backspace', 'Escape'].indexOf(event.key) < 0) return;
      event.preventDefault();
      LWKeys.press(event.key);
    },

    shown: function() {
      return !document.documentElement.classList.contains('keys-off');
    },

    apply: function(shown) {
      document.documentElement.classList.toggle('keys-off', !shown);
      if (LWKeys.toggle) LWKeys.toggle.setAttribute('aria-expanded', String(shown));
    },

    remember: function(name, value) {
      try {
        localStorage.setItem(name, value);
      } catch (e) {}
    },

    toggled: function() {
      var shown = !LWKeys.shown();
      LWKeys.remember('lumenwatch-keys', shown ? 'shown' : 'hidden');
      LWKeys.apply(shown);
      LW.canvas.focus();
    },

    // A visitor who types on a keyboard needs the bar no more (lumenwatchKeysWanted, index.html).
    keyboardUsed: function(event) {
      if (!event.isTrusted || event.target === LWKeys.answer) return;
      document.removeEventListener('keydown', LWKeys.keyboardUsed, true);
      LWKeys.remember('lumenwatch-keyboard', 'used');
      if (window.lumenwatchKeysWanted) LWKeys.apply(window.lumenwatchKeysWanted());
    },
  },

  lw_key_screen__deps: ['$LWKeys'],
  lw_key_screen: function(screen, enabledKeys) { LWKeys.show(screen, enabledKeys); },
});
