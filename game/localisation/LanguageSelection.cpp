/*
 * Shows a scrolling list of languages and turns a tap on one into a stored choice and a new title
 * scene. build() lays out the fixed parts and loads the name table, and open() makes the remaining
 * cells, turns touch on and raises the popup flag; init() runs both, while createAhead() stops
 * after build() so that cells can be fed in through addCellsAhead(). List taps arrive in
 * scrollTouchHandler() by callback, and the close button is hit-tested in onTouchesEnded(). Both
 * check chosen_, so nothing competes with a pick already made.
 */
#include "game/localisation/LanguageSelection.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/PropertyList.h"
#include "engine/base/Log.h"
#include "engine/run/Director.h"
#include "engine/scene/Label.h"
#include "game/bridge/demoClass.h"
#include "game/localisation/LanguageIndex.h"
#include "game/localisation/LocalisedStrings.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/GameState.h"
#include "game/shell/SceneMaker.h"
#include "game/shell/ScreenFit.h"
#include "game/shell/ScreenRegistry.h"

using engine::RefPtr;
using engine::Sprite;

namespace {

constexpr float kPickDelay = 0.3f;

// Element i of an array of strings, or "" (the caller logs a short or broken table once).
std::string textAt(const engine::PlistValue& array, int i) {
    // A value that is no array, an array that is too short and an item that is no string all give
    // an empty string, so callers need just one test, empty(), for each kind of gap.
    if (array.type() != engine::PlistValue::Type::Array) return {};
    const auto& items = array.array();
    // The cast also refuses a negative i, which becomes a huge size_t and fails the bound.
    if (static_cast<size_t>(i) >= items.size()) return {};
    const engine::PlistValue& item = items[static_cast<size_t>(i)];
    return item.type() == engine::PlistValue::Type::String ? item.asString() : std::string();
}

// The code a cell shows when the table has none: the game's own code, in capitals as
// the table writes them.
std::string ownCode(int i) {
    std::string code(languageCode(i));
    // Plain ASCII arithmetic, independent of the locale: 'f' lies 5 past 'a' and becomes 'F', 5
    // past 'A', while digits and hyphens pass through.
    for (char& c : code)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return code;
}

}  // namespace

RefPtr<LanguageSelection> LanguageSelection::create() { return createLayer<LanguageSelection>(); }

LanguageSelection::~LanguageSelection() {
    // A handle is cleared only while it still points here, so the end of an old popup leaves a
    // newer one's handle alone.
    if (MultiLanguage == this) MultiLanguage = nullptr;
    if (MultiLanguageLevel == this) MultiLanguageLevel = nullptr;
}

bool LanguageSelection::init() {
    build();
    open();
    return true;
}

RefPtr<LanguageSelection> LanguageSelection::createAhead() {
    // init() is left out on purpose: it would call open(), which makes all the cells at once and
    // marks the popup as open.
    RefPtr<LanguageSelection> popup(new LanguageSelection());
    popup->build();
    return popup;
}

void LanguageSelection::open() {
    // The full count is just an upper bound. With 20 cells made ahead, the loop adds the other 35
    // and stops.
    addCellsAhead(kLanguageCount);
    setTouchEnabled(true);
    isMultiLanguagePopupOpen = true;
    // Counterpart of the call with true in onTouchesEnded(), made when the popup is closed over
    // the main screen.
    demoClass::NIMBPromotion_ShowHomeScreenPopup(false);
}

void LanguageSelection::build() {
    background_ = Sprite::create("Complete_PopupBg.png");
    background_->setPosition(My_ScreenSize.width / 2, My_ScreenSize.height / 2);
    background_->setScaleX(POSX());
    background_->setScaleY(POSY());
    addChild(background_, 0, kBackgroundTag);
    RefPtr<Sprite> box = Sprite::create("PopUp_Box.png");
    box->setRotation(90);
    // The box is a child of the background, so its position is in the background's unscaled
    // coordinates and it takes on that node's scale.
    box->setPosition(background_->contentSize().width / 2, background_->contentSize().height / 2);
    background_->addChild(box);

    close_ = Sprite::create("PopUp_Close.png");
    close_->setPosition(700 * POSX(), 800 * POSY());
    close_->setScale(POSM());
    addChild(close_, 25, kCloseTag);

    list_ = VEScrollView::create();
    // The axis has to be set before cells are added, because reArrange() returns at once without a
    // valid type and would leave them unstacked.
    list_->setScrollType(ScrollPhysics::Vertical);
    // The callback holds a bare this: a counted reference would close a cycle from popup to list
    // to callback and back, and the popup would never be freed.
    list_->setTapCallback([this](engine::Node* cell) { scrollTouchHandler(cell); });
    list_->setViewSize({600 * POSX(), My_ScreenSize.height - 500 * POSY()});
    list_->setPosition(My_ScreenSize.width / 2, My_ScreenSize.height / 2);
    addChild(list_, 20);

    // The list is the game's own 55 languages whatever the table says: a missing or
    // broken table only costs the names (and the codes are the game's own), so the
    // player can still pick and the popup still closes.
    table_ = engine::loadPropertyListFile("LanguageName.plist");
    const bool isDict = table_.type() == engine::PlistValue::Type::Dict;
    if (!isDict)
        engine::log(engine::LogLevel::Warning, "language",
                    "LanguageName.plist is missing or not a dictionary; the languages are listed by code");
    const engine::PlistValue none;
    const engine::PlistValue& names = isDict ? table_["Name"] : none;
    const engine::PlistValue& codes = isDict ? table_["LanguageCode"] : none;
    int missing = 0;
    // The bool adds 0 or 1, so a language lacking both name and code counts once.
    for (int i = 0; i < kLanguageCount; ++i) missing += textAt(names, i).empty() || textAt(codes, i).empty();
    if (isDict && missing > 0)
        engine::logf(engine::LogLevel::Warning, "language",
                     "LanguageName.plist lacks the name or code of %d of the %d languages; those show their code",
                     missing, kLanguageCount);
}

bool LanguageSelection::addCellsAhead(int count) {
    // cellsMade_ is both the count and the next index. With 50 made and a count of 10, cells 50 to
    // 54 are added and the loop ends at the limit.
    for (; count > 0 && cellsMade_ < kLanguageCount; --count) list_->addCell(makeCell(cellsMade_++));
    if (cellsMade_ < kLanguageCount) return false;
    // makeCell() reads the table, so it is dropped only after the last cell. Later calls add
    // nothing and return true again.
    table_ = engine::PlistValue();
    return true;
}

RefPtr<Sprite> LanguageSelection::makeCell(int i) {
    const bool isDict = table_.type() == engine::PlistValue::Type::Dict;
    const engine::PlistValue none;
    const engine::PlistValue& names = isDict ? table_["Name"] : none;
    const engine::PlistValue& codes = isDict ? table_["LanguageCode"] : none;
    // Cells in the game's pastels, row by row; the code and the name in its round bold
    // face and deep plum, each in a column of its own so the names line up.
    static constexpr engine::Color3B kCellTints[] = {{255, 222, 236}, {236, 226, 255}, {220, 246, 238}, {255, 234, 214}};
    constexpr engine::Color4B kInk{115, 56, 82, 255};
    constexpr const char* kFace = "Arial Rounded MT Bold";
    RefPtr<Sprite> cell = Sprite::create("RoundBox.png");
    cell->setColor(kCellTints[i % 4]);
    // The tag carries the language index to scrollTouchHandler(): cell 7 gets 10007, and
    // subtracting kFirstCellTag gives 7 back.
    cell->setTag(kFirstCellTag + i);
    cell->setScaleX(POSX());
    cell->setScaleY(POSY());
    const engine::Size size = cell->contentSize();

    char flag[32];
    // Flag files count from 1 while languages count from 0, so language 0 uses FlagNo_1.png.
    std::snprintf(flag, sizeof flag, "FlagNo_%d.png", i + 1);
    RefPtr<Sprite> flagSprite = Sprite::create(flag);
    flagSprite->setScale(0.7f);
    flagSprite->setPosition(size.width / 7.5f, size.height / 2);
    cell->addChild(flagSprite);

    const std::string tableCode = textAt(codes, i);
    RefPtr<engine::Label> code = engine::Label::create(tableCode.empty() ? ownCode(i) : tableCode, kFace, 30);
    code->setTextColor(kInk);
    code->setAnchorPoint({0.0f, 0.5f});
    code->setPosition(size.width * 0.22f, size.height / 2);
    code->texture();  // drawn now, not in the frame that shows it
    cell->addChild(code);

    // A name missing from the table leaves this label empty, and the cell is then known by its
    // flag and code.
    RefPtr<engine::Label> name = engine::Label::create(textAt(names, i), kFace, 30);
    name->setTextColor(kInk);
    name->setAnchorPoint({0.0f, 0.5f});
    name->setPosition(size.width * 0.36f, size.height / 2);
    // A long name shrinks to stay inside its cell.
    const float room = size.width * 0.58f;
    // The name starts at 0.36 of the width, so its room ends at 0.94. In a cell 500 wide the room
    // is 290, and a name 400 wide gets 30 * 290 / 400 = 21.75, cut to 21; rounding up could
    // overrun the room.
    if (name->textSize().width > room) name->setFontSize(std::trunc(30 * room / name->textSize().width));
    name->texture();
    cell->addChild(name);
    return cell;
}

void LanguageSelection::scrollTouchHandler(engine::Node* cell) {
    if (chosen_ || !cell) return;
    chosen_ = true;
    std::printf("scrollTouchHandler %d\n", cell->tag());
    std::fflush(stdout);
    const int picked = cell->tag() - kFirstCellTag;
    if (picked < 0 || picked >= kLanguageCount) {
        engine::logf(engine::LogLevel::Warning, "language", "language list: cell tag %d is no language", cell->tag());
        return;
    }
    LanguageID = picked;
    // Setting LanguageID alone would not last, since NimbMultiLanguageString() works it out again
    // from the store on each call.
    storeLanguageChoice(LanguageID);
    playButtonClick();
    demoClass::My_LanguageCodeIs(LanguageID);
    scheduleOnce([this] { MainScreenDelay(); }, kPickDelay, "MainScreenDelay");
}

void LanguageSelection::MainScreenDelay() {
    // Cleared before titleScene() runs, so code that builds the new scene sees no popup open.
    isMultiLanguagePopupOpen = false;
    engine::Director::instance().replaceScene(titleScene());
    removeFromParent();
}

void LanguageSelection::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty() && touches[0]) lastTouch_ = convertToNodeSpace(touches[0]->location);
}

void LanguageSelection::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty() && touches[0]) lastTouch_ = convertToNodeSpace(touches[0]->location);
}

void LanguageSelection::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    // Closing is refused after a pick, as it would remove the popup while MainScreenDelay() is
    // still pending.
    if (touches.empty() || !touches[0] || chosen_) return;
    lastTouch_ = convertToNodeSpace(touches[0]->location);
    // close_ is a direct child, so its bounding box and lastTouch_ are in the same coordinates.
    // Only the point of release is tested.
    if (!close_->boundingBox().containsPoint(lastTouch_)) return;
    playButtonClick();
    demoClass::NIMBPromotion_ShowMoreButton();
    isMultiLanguagePopupOpen = false;
    if (isMainScreen) demoClass::NIMBPromotion_ShowHomeScreenPopup(true);
    RefPtr<LanguageSelection> keep(this);  // removal would otherwise end us mid-call
    removeFromParent();
}
