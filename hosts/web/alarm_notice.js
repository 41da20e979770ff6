// While the clock sounds its alarm the tab's title says so and a notification does too, so that a
// visitor in another tab or window hears and sees it; a click on the notification brings the tab
// forward. The permission is asked when an alarm is being set, at a gesture, never at load.
mergeInto(LibraryManager.library, {
  $LWAlarm__postset: 'LWAlarm.init();',
  $LWAlarm: {
    ringing: false,
    quietTimer: 0,
    quietSeconds: 3,  // longer than the ringing's pause between sweeps
    askWanted: false,
    notice: null,
    workerNotice: false,  // shown through the service worker
    onChange: null,
    title: 'LumenWatch',
    ringingTitle: 'LumenWatch \u2014 alarm',
    noticeText: 'The alarm is ringing',
    noticeTag: 'lumenwatch-alarm',

    init: function() {
      if (typeof document === 'undefined') return;
      document.addEventListener('pointerdown', LWAlarm.ask, true);
      document.addEventListener('keydown', LWAlarm.ask, true);
    },

    // A tone of `seconds` sounds: the ringing goes on until none has come for a while.
    toneCame: function(seconds) {
      clearTimeout(LWAlarm.quietTimer);
      LWAlarm.quietTimer = setTimeout(LWAlarm.quiet, (seconds + LWAlarm.quietSeconds) * 1000);
      if (LWAlarm.ringing) return;
      LWAlarm.ringing = true;
      document.title = LWAlarm.ringingTitle;
      LWAlarm.notify();
      if (LWAlarm.onChange) LWAlarm.onChange();
    },

    quiet: function() {
      LWAlarm.ringing = false;
      document.title = LWAlarm.title;
      if (LWAlarm.notice) LWAlarm.notice.close();
      LWAlarm.notice = null;
      if (LWAlarm.workerNotice) {
        LWAlarm.workerNotice = false;
        navigator.serviceWorker.ready.then(function(worker) {
          return worker.getNotifications({tag: LWAlarm.noticeTag});
        }).then(function(notices) { notices.forEach(function(n) { n.close(); }); });
      }
      if (LWAlarm.onChange) LWAlarm.onChange();
    },

    alarmBeingSet: function() {
      LWAlarm.askWanted = true;
      LWAlarm.ask();
    },

    // Browsers ask only in answer to a gesture; one that came a moment ago counts.
    ask: function() {
      if (!LWAlarm.askWanted || !window.Notification) return;
      if (Notification.permission !== 'default') {
        LWAlarm.askWanted = false;
        return;
      }
      if (navigator.userActivation && !navigator.userActivation.isActive) return;
      LWAlarm.askWanted = false;
      Notification.requestPermission();
    },

    notify: function() {
      if (!window.Notification || Notification.permission !== 'granted') return;
      var options = {body: LWAlarm.noticeText, tag: LWAlarm.noticeTag, icon: 'lumenwatch.svg', requireInteraction: true};
      try {
        var notice = new Notification(LWAlarm.title, options);
        notice.onclick = function() {
          window.focus();
          notice.close();
        };
        LWAlarm.notice = notice;
      } catch (e) {
        // Phones show notifications only through the service worker, which brings the tab forward.
        if (navigator.serviceWorker) {
          LWAlarm.workerNotice = true;
          navigator.serviceWorker.ready.then(function(worker) { worker.showNotification(LWAlarm.title, options); });
        }
      }
    },
  },
});
