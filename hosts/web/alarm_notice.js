// While the clock sounds its alarm the tab's title says so, a screen reader at once, and a
// notification too ("Alarm" and the time it began, as on the desktop), so that a visitor in another
// tab or window hears and sees it; a click on the notification brings the tab forward, and the
// notification goes when the ringing ends. The permission is asked when an alarm is being set, at
// a gesture, never at load.
mergeInto(LibraryManager.library, {
  $LWAlarm__postset: 'LWAlarm.init();',
  $LWAlarm__deps: ['$LWWords'],
  $LWAlarm: {
    ringing: false,
    quietTimer: null,
    quietSeconds: 3,  // longer than the ringing's pause between sweeps
    askWanted: false,
    notice: null,
    workerNotice: false,  // shown through the service worker
    onChange: null,
    title: 'LumenWatch',
    ringingTitle: 'LumenWatch \u2014 alarm',
    noticeTitle: 'Alarm',
    noticeTag: 'lumenwatch-alarm',

    init: function() {
      if (typeof document === 'undefined') return;
      document.addEventListener('pointerdown', LWAlarm.ask, true);
      document.addEventListener('keydown', LWAlarm.ask, true);
    },

    // A tone of `seconds` sounds, started `lateSeconds` ago: the ringing goes on until none has
    // come for a while.
    toneCame: function(seconds, lateSeconds) {
      LW.cancel(LWAlarm.quietTimer);
      LWAlarm.quietTimer = LW.later(LWAlarm.quiet, (seconds + LWAlarm.quietSeconds) * 1000);
      if (LWAlarm.ringing) return;
      LWAlarm.ringing = true;
      document.title = LWAlarm.ringingTitle;
      var began = LWAlarm.timeText(new Date(Date.now() - Math.max(0, lateSeconds) * 1000));
      LWWords.shout(LWAlarm.noticeTitle + ', ' + began);
      LWAlarm.notify(began);
      if (LWAlarm.onChange) LWAlarm.onChange();
    },

    quiet: function() {
      LWAlarm.ringing = false;
      document.title = LWAlarm.title;
      LWWords.shout('');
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

    // "7:05 AM", as the alarm is set.
    timeText: function(date) {
      var hour = date.getHours() % 12 || 12, minute = date.getMinutes();
      return hour + ':' + (minute < 10 ? '0' : '') + minute + (date.getHours() < 12 ? ' AM' : ' PM');
    },

    notify: function(began) {
      if (!window.Notification || Notification.permission !== 'granted') return;
      var options = {body: began, tag: LWAlarm.noticeTag, icon: 'lumenwatch.svg', requireInteraction: true};
      try {
        var notice = new Notification(LWAlarm.noticeTitle, options);
        notice.onclick = function() {
          window.focus();
          notice.close();
        };
        LWAlarm.notice = notice;
      } catch (e) {
        // Phones show notifications only through the service worker, which brings the tab forward.
        if (navigator.serviceWorker) {
          LWAlarm.workerNotice = true;
          navigator.serviceWorker.ready.then(function(worker) { worker.showNotification(LWAlarm.noticeTitle, options); });
        }
      }
    },
  },
});
