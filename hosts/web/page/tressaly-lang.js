// The device's language for the page: browser language tags (navigator.languages,
// "pt-BR", "zh-Hant-TW", "fil-PH", "nb-NO"...) turned into the game's two-letter codes,
// and the few sentences the page itself shows while the game loads, in those
// languages it has words for. Loaded by the page as a plain script and by the tests as
// a CommonJS module.
'use strict';

(function (root) {
  // The game's language table, in its index order.
  const CODES = [
    'ad', 'af', 'ar', 'be', 'bg', 'bn', 'bs', 'ca', 'cs', 'da', 'de', 'el', 'em', 'en',
    'eo', 'es', 'et', 'fa', 'fi', 'fr', 'he', 'hi', 'hr', 'hu', 'id', 'it', 'ja', 'ka',
    'kn', 'ko', 'lt', 'lv', 'mk', 'mr', 'nl', 'no', 'pa', 'pl', 'pt', 'px', 'ro', 'ru',
    'sk', 'sl', 'sq', 'sr', 'sv', 'ta', 'te', 'th', 'tr', 'uk', 'ur', 'vi', 'zh',
  ];

  // Language subtags that are not the game's code for the same language: Norwegian's
  // written forms, the codes older systems still report for Hebrew, Indonesian and
  // Romanian (Moldavian), Serbo-Croatian as Serbian. A three-letter subtag the table
  // lacks (Filipino "fil") means English, never the table's code of its first two
  // letters ("fi" is Finnish).
  const ALIASES = {nb: 'no', nn: 'no', iw: 'he', in: 'id', mo: 'ro', sh: 'sr'};
  // The codes of the table that name no language of their own: never a device's.
  const NOT_A_LANGUAGE = new Set(['ad', 'em', 'px']);

  // The game's code for one language tag ("en" when the table has no such language).
  // Only the language subtag counts: scripts and regions ("zh-Hant", "pt-BR", "sr-Latn")
  // all share their language's one entry.
  function codeForTag(tag) {
    if (typeof tag !== 'string') return 'en';
    const language = tag.trim().split(/[-_]/)[0].toLowerCase();
    const code = ALIASES[language] || language;
    if (!/^[a-z]{2}$/.test(code) || NOT_A_LANGUAGE.has(code) || !CODES.includes(code)) return 'en';
    return code;
  }

  // The device's language from the browser's list, most preferred first: the first
  // tag decides, as the one system language does on a phone.
  function deviceCode(languages, language) {
    const first = (languages && languages.length ? languages[0] : language) || 'en';
    return codeForTag(first);
  }

  // Languages whose text the game draws with the large CJK fonts.
  const CJK = new Set(['ja', 'ko', 'zh']);

  // What the page says while loading; English stands in for the rest.
  const WORDS = {
    en: {loading: 'Loading…', failed: 'The game could not be loaded. Check the connection and try again.',
         retry: 'Try again'},
    de: {loading: 'Wird geladen…', failed: 'Das Spiel konnte nicht geladen werden. Prüfe die Verbindung und versuche es noch einmal.',
         retry: 'Noch einmal'},
    fr: {loading: 'Chargement…', failed: 'Le jeu n’a pas pu être chargé. Vérifiez la connexion et réessayez.',
         retry: 'Réessayer'},
    es: {loading: 'Cargando…', failed: 'No se pudo cargar el juego. Comprueba la conexión e inténtalo de nuevo.',
         retry: 'Reintentar'},
    it: {loading: 'Caricamento…', failed: 'Impossibile caricare il gioco. Controlla la connessione e riprova.',
         retry: 'Riprova'},
    pt: {loading: 'Carregando…', failed: 'Não foi possível carregar o jogo. Verifique a conexão e tente novamente.',
         retry: 'Tentar novamente'},
    nl: {loading: 'Laden…', failed: 'Het spel kon niet worden geladen. Controleer de verbinding en probeer het opnieuw.',
         retry: 'Opnieuw'},
    sv: {loading: 'Laddar…', failed: 'Spelet kunde inte laddas. Kontrollera anslutningen och försök igen.',
         retry: 'Försök igen'},
    da: {loading: 'Indlæser…', failed: 'Spillet kunne ikke indlæses. Tjek forbindelsen, og prøv igen.',
         retry: 'Prøv igen'},
    no: {loading: 'Laster…', failed: 'Spillet kunne ikke lastes. Sjekk tilkoblingen og prøv igjen.',
         retry: 'Prøv igjen'},
    pl: {loading: 'Ładowanie…', failed: 'Nie udało się wczytać gry. Sprawdź połączenie i spróbuj ponownie.',
         retry: 'Spróbuj ponownie'},
    ru: {loading: 'Загрузка…', failed: 'Не удалось загрузить игру. Проверьте подключение и попробуйте ещё раз.',
         retry: 'Повторить'},
    tr: {loading: 'Yükleniyor…', failed: 'Oyun yüklenemedi. Bağlantıyı kontrol edip tekrar deneyin.',
         retry: 'Tekrar dene'},
    ja: {loading: '読み込み中…', failed: 'ゲームを読み込めませんでした。接続を確認して、もう一度お試しください。',
         retry: '再試行'},
    ko: {loading: '불러오는 중…', failed: '게임을 불러올 수 없습니다. 연결을 확인하고 다시 시도하세요.',
         retry: '다시 시도'},
    zh: {loading: '正在加载…', failed: '无法加载游戏。请检查网络连接后重试。', retry: '重试'},
  };

  function words(code) {
    return WORDS[code] || WORDS.en;
  }

  const api = {CODES, codeForTag, deviceCode, isCjk: (code) => CJK.has(code), words};
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.tressalyLanguage = api;
})(typeof self !== 'undefined' ? self : this);
