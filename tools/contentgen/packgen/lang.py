"""The 55 languages in the game's index order, with their tables.

Each row: code, the language's own name, the title in that language's script, and
the two lines of the reset question, which read together as one question. Codes that
name no language ("ad", "em", "px") carry English, as the game falls back to English
for them; each English row names its own place, so a parent can tell the four apart.
"""

EN = ("Tressaly", "Are you sure", "you want to reset?")

LANGUAGES = [
    ("ad", "English (Andorra)", *EN),
    ("af", "Afrikaans", "Tressaly", "Is jy seker", "jy wil herstel?"),
    ("ar", "العربية", "تريسالي", "هل أنت متأكد", "أنك تريد إعادة الضبط؟"),
    ("be", "Беларуская", "Трэсалі", "Вы ўпэўнены,", "што хочаце скінуць?"),
    ("bg", "Български", "Тресали", "Сигурни ли сте,", "че искате нулиране?"),
    ("bn", "বাংলা", "ট্রেসালি", "আপনি কি নিশ্চিত যে", "রিসেট করতে চান?"),
    ("bs", "Bosanski", "Tressaly", "Jeste li sigurni", "da želite poništiti?"),
    ("ca", "Català", "Tressaly", "Estàs segur", "que vols reiniciar?"),
    ("cs", "Čeština", "Tressaly", "Jsi si jistý,", "že chceš začít znovu?"),
    ("da", "Dansk", "Tressaly", "Er du sikker på,", "at du vil nulstille?"),
    ("de", "Deutsch", "Tressaly", "Bist du sicher,", "dass du zurücksetzen willst?"),
    ("el", "Ελληνικά", "Τρεσάλι", "Είσαι σίγουρος", "ότι θέλεις επαναφορά;"),
    ("em", "English (US)", *EN),
    ("en", "English (UK)", *EN),
    ("eo", "Esperanto", "Tressaly", "Ĉu vi certas,", "ke vi volas rekomenci?"),
    ("es", "Español", "Tressaly", "¿Estás seguro de", "que quieres reiniciar?"),
    ("et", "Eesti", "Tressaly", "Kas oled kindel,", "et soovid lähtestada?"),
    ("fa", "فارسی", "ترسالی", "آیا مطمئن هستید", "که می‌خواهید بازنشانی کنید؟"),
    ("fi", "Suomi", "Tressaly", "Oletko varma, että", "haluat aloittaa alusta?"),
    ("fr", "Français", "Tressaly", "Es-tu sûr", "de vouloir recommencer ?"),
    ("he", "עברית", "טרסלי", "האם את בטוחה", "שאת רוצה לאפס?"),
    ("hi", "हिन्दी", "ट्रेसाली", "क्या आप निश्चित हैं कि", "आप रीसेट करना चाहते हैं?"),
    ("hr", "Hrvatski", "Tressaly", "Jesi li siguran", "da želiš poništiti?"),
    ("hu", "Magyar", "Tressaly", "Biztos vagy benne", "hogy újrakezded?"),
    ("id", "Bahasa Indonesia", "Tressaly", "Apakah kamu yakin", "ingin mengulang?"),
    ("it", "Italiano", "Tressaly", "Sei sicuro", "di voler ricominciare?"),
    ("ja", "日本語", "トレサリー", "ほんとうに", "リセットしますか？"),
    ("ka", "ქართული", "ტრესალი", "დარწმუნებული ხარ", "გინდა თავიდან დაწყება?"),
    ("kn", "ಕನ್ನಡ", "ಟ್ರೆಸಾಲಿ", "ನೀವು ಖಚಿತವಾಗಿದ್ದೀರಾ", "ಮರುಹೊಂದಿಸಬೇಕೆ?"),
    ("ko", "한국어", "트레샐리", "정말로", "다시 시작할까요?"),
    ("lt", "Lietuvių", "Tressaly", "Ar tikrai", "nori pradėti iš naujo?"),
    ("lv", "Latviešu", "Tressaly", "Vai tiešām", "vēlies sākt no jauna?"),
    ("mk", "Македонски", "Тресали", "Дали си сигурен", "дека сакаш одново?"),
    ("mr", "मराठी", "ट्रेसाली", "तुम्हाला खात्री आहे का", "की रीसेट करायचे आहे?"),
    ("nl", "Nederlands", "Tressaly", "Weet je zeker", "dat je opnieuw wilt beginnen?"),
    ("no", "Norsk", "Tressaly", "Er du sikker på", "at du vil tilbakestille?"),
    ("pa", "ਪੰਜਾਬੀ", "ਟ੍ਰੇਸਾਲੀ", "ਕੀ ਤੁਹਾਨੂੰ ਯਕੀਨ ਹੈ", "ਕਿ ਰੀਸੈੱਟ ਕਰਨਾ ਚਾਹੁੰਦੇ ਹੋ?"),
    ("pl", "Polski", "Tressaly", "Czy na pewno", "chcesz zacząć od nowa?"),
    ("pt", "Português", "Tressaly", "Tem certeza", "de que quer recomeçar?"),
    ("px", "English (World)", *EN),
    ("ro", "Română", "Tressaly", "Ești sigur", "că vrei să resetezi?"),
    ("ru", "Русский", "Трессали", "Ты уверен", "что хочешь сбросить?"),
    ("sk", "Slovenčina", "Tressaly", "Si si istý", "že chceš začať znova?"),
    ("sl", "Slovenščina", "Tressaly", "Si prepričan", "da želiš ponastaviti?"),
    ("sq", "Shqip", "Tressaly", "A je i sigurt", "që do të rifillosh?"),
    ("sr", "Српски", "Тресали", "Да ли си сигуран", "да желиш да поништиш?"),
    ("sv", "Svenska", "Tressaly", "Är du säker på", "att du vill börja om?"),
    ("ta", "தமிழ்", "ட்ரெசாலி", "நிச்சயமாகவா", "மீட்டமைக்க வேண்டுமா?"),
    ("te", "తెలుగు", "ట్రెసాలి", "మీకు ఖచ్చితంగా తెలుసా", "రీసెట్ చేయాలా?"),
    ("th", "ไทย", "เทรสซาลี", "แน่ใจไหมว่า", "ต้องการเริ่มใหม่?"),
    ("tr", "Türkçe", "Tressaly", "Sıfırlamak", "istediğinden emin misin?"),
    ("uk", "Українська", "Трессалі", "Ти впевнений", "що хочеш скинути?"),
    ("ur", "اردو", "ٹریسالی", "کیا آپ کو یقین ہے", "کہ ری سیٹ کرنا چاہتے ہیں؟"),
    ("vi", "Tiếng Việt", "Tressaly", "Bạn có chắc", "muốn làm lại từ đầu không?"),
    ("zh", "中文", "特莎莉", "你确定", "要重新开始吗？"),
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
