#include "game/rooms/haircolour/HairColourTables.h"

using engine::Vec2;

namespace {

const engine::Color3B kColours[kHairColourCount] = {
    {236, 191, 45}, {222, 25, 67},  {88, 49, 217},  {91, 219, 46}, {181, 51, 134},
    {32, 87, 27},   {26, 143, 206}, {229, 90, 25},  {187, 23, 217}, {8, 17, 182},
};

const HairRegionRow kRegions[kHairRegionCount] = {
    {"RIGHT", 9, 10, 10, 11, 1, {573, 495}, {579, 583}},
    {"LEFT", 11, 12, 12, 13, 2, {146, 694}, {166, 562}},
    {"FRONT", 13, 14, 14, 15, 4, {406, 880}, {380, 905}},
};

// Spread over the opaque part of each region's colour layer as it stands in the room
// (layer at (405.02, 550.04), vertical scale 0.8), away from its edges, so every point
// lies under the hair a child paints; the first four and last two of each are fixed
// corner points of the region.
const std::array<Vec2, kDotCount> kRightDots = {{
    {392, 986}, {397, 953}, {432, 932}, {432, 968}, {476, 945}, {512, 929}, {544, 945}, {400, 905},
    {452, 897}, {492, 901}, {532, 897}, {572, 893}, {612, 913}, {532, 849}, {584, 845}, {628, 869},
    {556, 805}, {636, 829}, {676, 837}, {576, 773}, {608, 797}, {656, 781}, {704, 789}, {568, 733},
    {608, 753}, {648, 733}, {676, 753}, {704, 733}, {592, 689}, {628, 701}, {664, 693}, {564, 645},
    {632, 661}, {672, 657}, {704, 677}, {604, 625}, {644, 625}, {680, 621}, {536, 573}, {568, 585},
    {628, 589}, {668, 581}, {704, 561}, {704, 597}, {524, 541}, {568, 541}, {608, 553}, {652, 537},
    {688, 525}, {548, 509}, {600, 513}, {640, 497}, {680, 485}, {532, 477}, {576, 477}, {612, 477},
    {632, 449}, {536, 437}, {576, 433}, {544, 377}, {572, 397}, {608, 397}, {612, 317}, {567, 317},
}};

const std::array<Vec2, kDotCount> kLeftDots = {{
    {364, 981}, {370, 944}, {341, 922}, {328, 958}, {211, 944}, {251, 944}, {295, 944}, {175, 896},
    {227, 900}, {271, 880}, {275, 916}, {311, 896}, {91, 840},  {119, 868}, {155, 864}, {203, 868},
    {243, 856}, {107, 800}, {139, 828}, {179, 836}, {219, 820}, {67, 796},  {107, 764}, {155, 784},
    {203, 772}, {55, 756},  {91, 732},  {131, 736}, {175, 740}, {39, 712},  {79, 692},  {123, 696},
    {163, 696}, {199, 704}, {47, 676},  {91, 644},  {203, 648}, {39, 636},  {75, 612},  {135, 624},
    {171, 600}, {171, 636}, {211, 608}, {59, 580},  {107, 596}, {143, 572}, {191, 560}, {231, 576},
    {67, 528},  {111, 548}, {155, 532}, {211, 520}, {243, 540}, {111, 500}, {167, 480}, {239, 496},
    {123, 448}, {183, 436}, {227, 408}, {163, 396}, {199, 388}, {219, 356}, {148, 660}, {219, 463},
}};

const std::array<Vec2, kDotCount> kFrontDots = {{
    {379, 891}, {408, 915}, {447, 920}, {480, 904}, {229, 889}, {261, 905}, {305, 909}, {345, 909},
    {449, 881}, {513, 889}, {549, 881}, {201, 853}, {253, 841}, {281, 873}, {325, 873}, {357, 845},
    {397, 857}, {437, 845}, {493, 853}, {529, 853}, {161, 833}, {209, 805}, {305, 833}, {561, 837},
    {605, 837}, {125, 785}, {173, 769}, {577, 789}, {621, 797}, {653, 769}, {125, 729}, {181, 721},
    {581, 733}, {621, 741}, {661, 729}, {85, 693},  {145, 681}, {589, 693}, {625, 701}, {681, 693},
    {77, 653},  {113, 641}, {649, 661}, {689, 653}, {73, 601},  {169, 637}, {601, 601}, {637, 617},
    {693, 613}, {73, 565},  {133, 597}, {165, 589}, {605, 561}, {661, 565}, {105, 557}, {157, 553},
    {657, 529}, {693, 545}, {85, 509},  {133, 513}, {629, 513}, {685, 509}, {526, 811}, {596, 653},
}};

int regionIndex(int region) { return region >= 1 && region <= kHairRegionCount ? region - 1 : 0; }

}  // namespace

engine::Color3B hairPaintColour(int colour) {
    return kColours[colour >= 1 && colour <= kHairColourCount ? colour - 1 : 0];
}

const HairRegionRow& hairRegionRow(int region) { return kRegions[regionIndex(region)]; }

const std::array<Vec2, kDotCount>& hairRegionDots(int region) {
    static const std::array<Vec2, kDotCount>* const tables[kHairRegionCount] = {&kRightDots, &kLeftDots, &kFrontDots};
    return *tables[regionIndex(region)];
}

const std::array<std::string, kPraiseCount>& hairColourPraise() {
    static const std::array<std::string, kPraiseCount> clips = {
        "GOOD 1.mp3",        "AMAZING .mp3",       "WOW .mp3",       "GOOD JOB .mp3",
        "VERY NICE .mp3",    "BEAUTIFUL .mp3",     "SO DIFFERENT .mp3", "BEAUTIFUL HAIR .mp3",
        "NICE COLOR .mp3",   "LOVE THE SHADE .mp3", "THAT'S AWESOME .mp3", "FANTASTIC .mp3",
    };
    return clips;
}
