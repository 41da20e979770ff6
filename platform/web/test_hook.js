// The test build only: the tones the machine started, for the browser test to read.
var Module = typeof Module !== 'undefined' ? Module : {};
Module['lwTones'] = [];
