// The test build only: the tones the machine started, the page's audio context and how many
// oscillators it made, for the browser test to read.
var Module = typeof Module !== 'undefined' ? Module : {};
Module['lwTones'] = [];
// The audio rests after a second of silence, so that the test sees it rest before the alarm wakes it.
Module['lwRestAfterSeconds'] = 1;
if (typeof window !== 'undefined' && window.AudioContext) {
  var LwRealAudioContext = window.AudioContext;
  window.AudioContext = function(options) {
    var context = new LwRealAudioContext(options);
    var create = context.createOscillator.bind(context);
    Module['lwAudio'] = context;
    Module['lwOscillators'] = 0;
    context.createOscillator = function() {
      ++Module['lwOscillators'];
      return create();
    };
    return context;
  };
}
