// The page's device language: browser language tags mapped onto the game's table as a
// phone's one system language would be, and the loading words that follow from it.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const lang = require('../../../hosts/web/page/tressaly-lang.js');

test('language tags map onto the game\'s codes', () => {
  const cases = [
    // Plain, regional and script subtags share their language's entry.
    ['en', 'en'], ['en-US', 'en'], ['en-GB', 'en'], ['de-AT', 'de'], ['pt-BR', 'pt'], ['pt-PT', 'pt'],
    ['es-419', 'es'], ['zh-Hant', 'zh'], ['zh-Hans-CN', 'zh'], ['zh-TW', 'zh'], ['sr-Latn-RS', 'sr'],
    ['ja-JP', 'ja'], ['ko-KR', 'ko'], ['hr-HR', 'hr'], ['HR', 'hr'], ['fr_CA', 'fr'],
    // Norwegian's written forms and the older codes some systems still report.
    ['nb-NO', 'no'], ['nn-NO', 'no'], ['no', 'no'], ['iw-IL', 'he'], ['he', 'he'], ['in-ID', 'id'],
    ['mo', 'ro'], ['sh', 'sr'],
    // Filipino is not Finnish; languages the table lacks are English.
    ['fil-PH', 'en'], ['fil', 'en'], ['tl-PH', 'en'], ['ms-MY', 'en'], ['yue-HK', 'en'], ['haw', 'en'],
    // The table's English stand-ins are no device's language.
    ['em', 'en'], ['px', 'en'], ['ad', 'en'],
    // Junk.
    ['', 'en'], ['-', 'en'], ['e', 'en'], ['123', 'en'], [' de ', 'de'], [null, 'en'], [undefined, 'en'],
  ];
  const wrong = cases.filter(([tag, code]) => lang.codeForTag(tag) !== code)
    .map(([tag, code]) => `${JSON.stringify(tag)} gave ${lang.codeForTag(tag)}, not ${code}`);
  assert.deepStrictEqual(wrong, []);
});

test('the first of the browser\'s languages is the device\'s', () => {
  assert.strictEqual(lang.deviceCode(['fil-PH', 'fi-FI'], 'fil-PH'), 'en');
  assert.strictEqual(lang.deviceCode(['nb-NO', 'en-US'], 'nb-NO'), 'no');
  assert.strictEqual(lang.deviceCode([], 'pt-BR'), 'pt');
  assert.strictEqual(lang.deviceCode(undefined, undefined), 'en');
});

test('the page\'s table is the game\'s, in its order', () => {
  // The game's own list, read from its source: the two may never drift apart.
  const source = fs.readFileSync(path.join(__dirname, '../../../game/localisation/LanguageIndex.cpp'), 'utf8');
  const body = /kCodes\[kLanguageCount\] = \{([^}]*)\}/.exec(source)[1];
  const codes = [...body.matchAll(/"([a-z]{2})"/g)].map((m) => m[1]);
  assert.strictEqual(codes.length, 55);
  assert.deepStrictEqual(lang.CODES, codes);
});

test('the loading words come in the device\'s language where the page has them', () => {
  assert.strictEqual(lang.words('de').retry, 'Noch einmal');
  assert.strictEqual(lang.words('ja').retry, '再試行');
  assert.deepStrictEqual(lang.words('ka'), lang.words('en'), 'English for a language without words');
  for (const code of ['ja', 'ko', 'zh']) assert.ok(lang.isCjk(code), code);
  assert.ok(!lang.isCjk('en') && !lang.isCjk('vi'));
});
