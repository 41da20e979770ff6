// The machine's screen in words for a screen reader (lw_screen_reading, from the text the machine
// printed): all of it beside the canvas, the news in a polite live region (on a face the minute
// and the alarm, so at most once a minute and when the alarm changes; elsewhere the prompts and
// menus), the ringing in an assertive one. The alarm line also tells the page whether an alarm is
// set, for which it keeps its time and sound ready in a hidden tab (LW.keepTime).
mergeInto(LibraryManager.library, {
  $LWWords__postset: 'LWWords.init();',
  $LWWords: {
    text: null,
    news: null,
    alert: null,
    newsTimer: 0,
    // A screen drawn piece by piece is said once, when it has stood this long.
    settleMs: 400,

    init: function() {
      if (typeof document === 'undefined') return;
      LWWords.text = document.getElementById('screen-text');
      LWWords.news = document.getElementById('screen-news');
      LWWords.alert = document.getElementById('screen-alert');
    },

    show: function(text, news, alarm) {
      if (LWWords.text) LWWords.text.textContent = text;
      clearTimeout(LWWords.newsTimer);
      LWWords.newsTimer = setTimeout(function() { LWWords.say(news); }, LWWords.settleMs);
      LW.setKeepTime(alarm !== '' && alarm !== 'OFF');
    },

    // Said now, and not replaced by a screen's news that was still to come.
    sayNow: function(news) {
      clearTimeout(LWWords.newsTimer);
      LWWords.say(news);
    },

    say: function(news) {
      if (LWWords.news && LWWords.news.textContent !== news) LWWords.news.textContent = news;
    },

    // Said at once, over whatever else is being said; '' when it is over.
    shout: function(words) {
      if (LWWords.alert) LWWords.alert.textContent = words;
    },
  },

  lw_screen_reading__deps: ['$LWWords'],
  lw_screen_reading: function(text, news, alarm) {
    LWWords.show(UTF8ToString(text), UTF8ToString(news), UTF8ToString(alarm));
  },
});
