"""The 55 languages in the game's index order, with their tables.

Each row: code, the language's own name, the title in that language's script, and
the two lines of the reset question. Codes that name no language ("ad", "em", "px")
carry English, as the game falls back to English for them.
"""

EN = ("English", "Tressaly", "Are you sure", "want to reset?")

LANGUAGES = [
    ("ad", *EN),
    ("af", "Afrikaans", "Tressaly", "Is jy seker", "wil jy herstel?"),
    ("ar", "العربية", "تريسالي", "هل أنت متأكد", "أتريد إعادة الضبط؟"),
    ("be", "Беларуская", "Трэсалі", "Вы ўпэўнены", "хочаце скінуць?"),
    ("bg", "Български", "Тресали", "Сигурни ли сте", "искате ли нулиране?"),
    ("bn", "বাংলা", "ট্রেসালি", "আপনি কি নিশ্চিত", "রিসেট করতে চান?"),
    ("bs", "Bosanski", "Tressaly", "Jeste li sigurni", "želite li poništiti?"),
    ("ca", "Català", "Tressaly", "N'estàs segur", "vols reiniciar?"),
    ("cs", "Čeština", "Tressaly", "Jsi si jistý", "chceš začít znovu?"),
    ("da", "Dansk", "Tressaly", "Er du sikker", "vil du nulstille?"),
    ("de", "Deutsch", "Tressaly", "Bist du sicher", "zurücksetzen?"),
    ("el", "Ελληνικά", "Τρεσάλι", "Είσαι σίγουρος", "θέλεις επαναφορά;"),
    ("em", *EN),
    ("en", *EN),
    ("eo", "Esperanto", "Tressaly", "Ĉu vi certas", "ĉu vi volas rekomenci?"),
    ("es", "Español", "Tressaly", "¿Estás seguro?", "¿quieres reiniciar?"),
    ("et", "Eesti", "Tressaly", "Kas oled kindel", "kas soovid lähtestada?"),
    ("fa", "فارسی", "ترسالی", "آیا مطمئن هستید", "می‌خواهید بازنشانی کنید؟"),
    ("fi", "Suomi", "Tressaly", "Oletko varma", "haluatko aloittaa alusta?"),
    ("fr", "Français", "Tressaly", "Es-tu sûr", "de vouloir recommencer ?"),
    ("he", "עברית", "טרסלי", "האם את בטוחה", "רוצה לאפס?"),
    ("hi", "हिन्दी", "ट्रेसाली", "क्या आप निश्चित हैं", "रीसेट करना चाहते हैं?"),
    ("hr", "Hrvatski", "Tressaly", "Jesi li siguran", "želiš li poništiti?"),
    ("hu", "Magyar", "Tressaly", "Biztos vagy benne", "hogy újrakezded?"),
    ("id", "Bahasa Indonesia", "Tressaly", "Apakah kamu yakin", "ingin mengulang?"),
    ("it", "Italiano", "Tressaly", "Sei sicuro", "di voler ricominciare?"),
    ("ja", "日本語", "トレサリー", "ほんとうに", "リセットしますか？"),
    ("ka", "ქართული", "ტრესალი", "დარწმუნებული ხარ", "გინდა თავიდან დაწყება?"),
    ("kn", "ಕನ್ನಡ", "ಟ್ರೆಸಾಲಿ", "ನೀವು ಖಚಿತವಾಗಿದ್ದೀರಾ", "ಮರುಹೊಂದಿಸಬೇಕೆ?"),
    ("ko", "한국어", "트레샐리", "정말로", "다시 시작할까요?"),
    ("lt", "Lietuvių", "Tressaly", "Ar tikrai", "nori pradėti iš naujo?"),
    ("lv", "Latviešu", "Tressaly", "Vai esi pārliecināts", "vēlies sākt no jauna?"),
    ("mk", "Македонски", "Тресали", "Дали си сигурен", "сакаш ли одново?"),
    ("mr", "मराठी", "ट्रेसाली", "तुम्हाला खात्री आहे का", "रीसेट करायचे आहे?"),
    ("nl", "Nederlands", "Tressaly", "Weet je het zeker", "wil je opnieuw beginnen?"),
    ("no", "Norsk", "Tressaly", "Er du sikker", "vil du tilbakestille?"),
    ("pa", "ਪੰਜਾਬੀ", "ਟ੍ਰੇਸਾਲੀ", "ਕੀ ਤੁਹਾਨੂੰ ਯਕੀਨ ਹੈ", "ਰੀਸੈੱਟ ਕਰਨਾ ਚਾਹੁੰਦੇ ਹੋ?"),
    ("pl", "Polski", "Tressaly", "Czy na pewno", "chcesz zacząć od nowa?"),
    ("pt", "Português", "Tressaly", "Tem certeza", "que quer recomeçar?"),
    ("px", *EN),
    ("ro", "Română", "Tressaly", "Ești sigur", "că vrei să resetezi?"),
    ("ru", "Русский", "Трессали", "Ты уверен", "что хочешь сбросить?"),
    ("sk", "Slovenčina", "Tressaly", "Si si istý", "že chceš začať znova?"),
    ("sl", "Slovenščina", "Tressaly", "Si prepričan", "da želiš ponastaviti?"),
    ("sq", "Shqip", "Tressaly", "A je i sigurt", "që do të rifillosh?"),
    ("sr", "Српски", "Тресали", "Да ли си сигуран", "да желиш поништавање?"),
    ("sv", "Svenska", "Tressaly", "Är du säker", "vill du börja om?"),
    ("ta", "தமிழ்", "ட்ரெசாலி", "நிச்சயமாகவா", "மீட்டமைக்க வேண்டுமா?"),
    ("te", "తెలుగు", "ట్రెసాలి", "మీకు ఖచ్చితంగా తెలుసా", "రీసెట్ చేయాలా?"),
    ("th", "ไทย", "เทรสซาลี", "แน่ใจไหม", "ต้องการเริ่มใหม่หรือไม่?"),
    ("tr", "Türkçe", "Tressaly", "Emin misin", "sıfırlamak istiyor musun?"),
    ("uk", "Українська", "Трессалі", "Ти впевнений", "що хочеш скинути?"),
    ("ur", "اردو", "ٹریسالی", "کیا آپ کو یقین ہے", "ری سیٹ کرنا چاہتے ہیں؟"),
    ("vi", "Tiếng Việt", "Tressaly", "Bạn có chắc không", "muốn làm lại từ đầu?"),
    ("zh", "中文", "特莎莉", "你确定吗", "要重新开始吗？"),
]

assert len(LANGUAGES) == 55


def multi_language():
    """The localised texts table, keyed by the English text."""
    return {
        "Tressaly": [row[2] for row in LANGUAGES],
        "are you sure": [row[3] for row in LANGUAGES],
        "want to reset?": [row[4] for row in LANGUAGES],
    }


def language_names():
    """The language list the popup shows: own names and short codes."""
    return {
        "Name": [row[1] for row in LANGUAGES],
        "LanguageCode": [row[0].upper() for row in LANGUAGES],
    }
