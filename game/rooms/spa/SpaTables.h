// SpaTables: where everything of the spa room sits, in design units of the body layer
// or of the panel page it belongs to (origin bottom left). The room multiplies them by
// the layout factors when it places them.
// Lifetime: constant data for the whole process.
#pragma once
#include <array>

#include "engine/base/Vec2.h"

namespace spa {

// Tool numbers (the room's whichTool): an icon's tool has the icon's number.
enum Tool {
    Soap = 0, Shower0 = 1, Towel0 = 2, CreamApplier = 3, Shower1 = 4, Towel1 = 5, Shower2 = 7, Towel2 = 8,
    PimpleRemover = 9, CottonBud = 10, Tweezer = 12, NoseStrip = 13, SprayBottle = 14, Steamer = 15,
    Towel6 = 16, DotCleaner = 17, PowderApplier = 18, PatchLeft = 70, PatchRight = 71, SliceLeft = 90,
    SliceRight = 91,
};
inline constexpr int kNoTool = 100;
inline constexpr const char* kTap = "Tap button.mp3";

// The 6 blemish points: pimple k and trace k share point k.
inline constexpr std::array<engine::Vec2, 6> kBlemishPoints{{
    {333, 623}, {398, 510}, {550, 464}, {508, 387}, {325, 331}, {253, 410}}};

// Eyebrow hair pair k: left hair, then the mirrored right one.
struct HairPair {
    engine::Vec2 left, right;
};
inline constexpr std::array<HairPair, 10> kEyebrowPairs{{
    {{311, 593}, {448, 594}}, {{304, 603}, {454, 604}}, {{295, 596}, {467, 603}}, {{283, 607}, {469, 611}},
    {{279, 611}, {491, 608}}, {{264, 604}, {484, 615}}, {{253, 613}, {512, 619}}, {{235, 605}, {529, 613}},
    {{231, 614}, {500, 614}}, {{318, 592}, {533, 618}}}};

// Water drops the showers and the steamer leave for the towels.
inline constexpr std::array<engine::Vec2, 11> kDropPoints{{
    {227, 468}, {259, 393}, {292, 445}, {306, 331}, {429, 310}, {452, 421},
    {503, 456}, {364, 654}, {384, 566}, {440, 650}, {496, 389}}};

// Soap foam, shown as the soap rubs.
inline constexpr std::array<engine::Vec2, 25> kFoamPoints{{
    {239, 459}, {317, 461}, {266, 419}, {306, 401}, {248, 419}, {269, 384}, {295, 342},
    {323, 306}, {389, 295}, {454, 323}, {492, 382}, {468, 413}, {387, 471}, {464, 459},
    {542, 455}, {540, 412}, {384, 516}, {369, 570}, {388, 595}, {337, 635}, {359, 665},
    {294, 648}, {409, 682}, {413, 643}, {470, 664}}};

// Lower-left corners of the 5 x 5 check points a mask stroke has to reach.
inline constexpr float kCheckPointSize = 5;
inline constexpr std::array<engine::Vec2, 29> kCheckPoints{{
    {274, 635}, {306, 630}, {332, 661}, {359, 677}, {396, 688}, {388, 659}, {357, 641}, {343, 607},
    {366, 569}, {380, 605}, {401, 562}, {423, 621}, {412, 648}, {467, 638}, {442, 575}, {505, 612},
    {388, 505}, {384, 459}, {208, 472}, {223, 424}, {269, 442}, {267, 390}, {318, 414}, {387, 301},
    {500, 368}, {511, 420}, {550, 426}, {529, 381}, {445, 449}}};

// The eight body pictures "Spa_Body_%d.png", 1 to 8.
inline constexpr std::array<engine::Vec2, 8> kBodyPoints{{
    {392, 523}, {279, 525}, {497, 525}, {385, 505}, {391, 531}, {390, 530}, {390, 530}, {377, 748}}};

// A panel icon: its picture, page, place on the page and opacity at the start.
struct PanelIcon {
    const char* file;
    int page;
    engine::Vec2 at;
    unsigned char opacity;
};
inline constexpr int kIconCount = 19;
inline constexpr std::array<PanelIcon, kIconCount> kIcons{{
    {"spa_soap_2.png", 0, {148, 85}, 255},
    {"spa_sower.png", 0, {374, 85}, 255},
    {"spa_towel.png", 0, {590, 85}, 150},
    {"Cream-_penal.png", 1, {158, 85}, 255},
    {"spa_sower.png", 1, {374, 85}, 255},
    {"spa_towel.png", 1, {590, 85}, 150},
    {"Cuke Plate_Penal.png", 2, {189, 85}, 255},
    {"spa_sower.png", 2, {374, 85}, 255},
    {"spa_towel.png", 2, {590, 85}, 150},
    {"Pimple-Remover_Penal.png", 3, {247, 120}, 255},
    {"Trace-Lostion_penal.png", 3, {592, 120}, 255},
    {"EyemaskPlate.png", 4, {245, 85}, 255},
    {"Lazer_penal.png", 4, {595, 85}, 255},
    {"Box_Penal.png", 5, {222, 125}, 255},
    {"Spray-Bottle_Penal.png", 5, {542, 140}, 255},
    {"Steamer_Penal.png", 6, {280, 140}, 255},
    {"spa_towel.png", 6, {530, 75}, 150},
    {"Dot_Cleaner_Tube_Penal.png", 7, {232, 140}, 255},
    {"Powder_Penal.png", 7, {535, 75}, 255},
}};

// Icons that are plates or boxes: the tool is a pick sprite beside them.
inline constexpr bool isPlateIcon(int i) {
    return i == 0 || i == 3 || i == 6 || i == 10 || i == 11 || i == 13 || i == 17 || i == 18;
}

inline constexpr int kPageCount = 8;
// The four towel icons, one per chain.
inline constexpr std::array<int, 4> kTowelIcons{{2, 5, 8, 16}};

}  // namespace spa
