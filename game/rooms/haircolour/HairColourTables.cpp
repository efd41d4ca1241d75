/*
 * Holds the fixed data of the hair-colour room and hands it out by number. Colours and regions are
 * counted from 1, and a number out of range gets the first entry instead of reading past a table.
 * The region row and the dot table for one region go through the same index function, so they stay
 * matched as long as both keep the order right, left, front. Apart from the colour, which is
 * returned by value, callers get references to data that lives as long as the program.
 */
#include "game/rooms/haircolour/HairColourTables.h"

using engine::Vec2;

namespace {

// The position is the colour's number less one: colour 2 is {222, 25, 67}. The panel tints its
// swatches by the same numbers, so changing the order changes what a stored colour number means.
const engine::Color3B kColours[kHairColourCount] = {
    {236, 191, 45}, {222, 25, 67},  {88, 49, 217},  {91, 219, 46}, {181, 51, 134},
    {32, 87, 27},   {26, 143, 206}, {229, 90, 25},  {187, 23, 217}, {8, 17, 182},
};

// The order follows the region numbers that HairColourPanel::regionOfTab gives: 1 right, 2 left, 3
// front.
const HairRegionRow kRegions[kHairRegionCount] = {
    {"RIGHT", 9, 10, 10, 11, 1, {573, 495}, {579, 583}},
    {"LEFT", 11, 12, 12, 13, 2, {146, 694}, {166, 562}},
    {"FRONT", 13, 14, 14, 15, 4, {406, 880}, {380, 905}},
};

// Spread over the hair each region shows in the room (its colour layer at (405.02,
// 550.04), vertical scale 0.8, where the regions stacked above leave it uncovered). The
// probe sits above the brush, so each point stands about (10, 61) above a spot of that
// hair: a finger on the hair reaches every point, and only a finger that has gone over
// nearly all of it has reached them all. The region's bounds hold every point.
const std::array<Vec2, kDotCount> kRightDots = {{
    {392, 986}, {412, 995}, {453, 995}, {478, 995}, {502, 990}, {540, 978}, {566, 971}, {588, 954},
    {616, 941}, {645, 927}, {630, 922}, {656, 900}, {681, 894}, {674, 874}, {698, 874}, {691, 850},
    {709, 837}, {716, 825}, {711, 807}, {716, 791}, {567, 788}, {716, 767}, {716, 764}, {570, 751},
    {716, 740}, {571, 718}, {716, 713}, {716, 694}, {568, 688}, {716, 680}, {553, 660}, {579, 660},
    {716, 658}, {542, 635}, {578, 628}, {716, 624}, {527, 613}, {557, 603}, {716, 592}, {585, 591},
    {535, 579}, {566, 565}, {595, 555}, {540, 548}, {623, 540}, {655, 532}, {691, 532}, {570, 528},
    {542, 520}, {599, 518}, {678, 513}, {627, 508}, {654, 501}, {548, 494}, {578, 492}, {607, 482},
    {639, 476}, {549, 466}, {577, 459}, {626, 454}, {601, 448}, {552, 437}, {577, 425}, {556, 406},
}};

// The x values run from 45 to 370, while those of the right region run from 392 to 716, so the two
// sides share no point. A list that is too short would still compile and end in default points, so
// the count needs checking after an edit.
const std::array<Vec2, kDotCount> kLeftDots = {{
    {364, 981}, {287, 987}, {311, 987}, {335, 987}, {370, 987}, {253, 979}, {229, 973}, {209, 960},
    {183, 943}, {160, 939}, {161, 921}, {143, 919}, {131, 895}, {110, 892}, {92, 875},  {111, 865},
    {90, 845},  {62, 831},  {85, 819},  {226, 814}, {65, 804},  {221, 784}, {70, 778},  {48, 777},
    {219, 755}, {45, 751},  {63, 745},  {217, 726}, {52, 718},  {217, 699}, {50, 691},  {232, 676},
    {210, 664}, {50, 663},  {239, 648}, {208, 632}, {260, 627}, {56, 624},  {231, 615}, {204, 596},
    {258, 596}, {60, 593},  {229, 582}, {255, 563}, {199, 561}, {227, 549}, {172, 542}, {142, 531},
    {102, 530}, {198, 526}, {250, 526}, {227, 516}, {123, 508}, {169, 508}, {208, 494}, {244, 487},
    {148, 485}, {184, 478}, {162, 457}, {189, 447}, {241, 447}, {214, 428}, {234, 409}, {219, 463},
}};

// The front hair lies across both sides, with x from 89 to 702, so its points overlap the ranges
// of the other two tables.
const std::array<Vec2, kDotCount> kFrontDots = {{
    {379, 891}, {408, 915}, {447, 920}, {480, 904}, {246, 920}, {292, 920}, {330, 920}, {356, 920},
    {379, 920}, {426, 920}, {475, 920}, {520, 920}, {566, 920}, {204, 917}, {252, 913}, {605, 901},
    {333, 900}, {527, 900}, {296, 899}, {169, 883}, {257, 877}, {215, 874}, {569, 873}, {631, 865},
    {136, 847}, {174, 833}, {209, 831}, {662, 830}, {585, 829}, {623, 815}, {113, 803}, {150, 796},
    {681, 790}, {190, 781}, {598, 774}, {642, 772}, {102, 759}, {145, 753}, {690, 748}, {181, 730},
    {648, 727}, {605, 723}, {92, 715},  {134, 707}, {700, 706}, {664, 684}, {174, 682}, {624, 678},
    {90, 671},  {131, 659}, {702, 659}, {170, 635}, {661, 635}, {89, 625},  {624, 620}, {699, 613},
    {129, 612}, {167, 589}, {625, 580}, {660, 577}, {94, 576},  {696, 571}, {134, 568}, {596, 653},
}};

// Region 2 gives index 1; 0 or 4 gives index 0, the right region.
int regionIndex(int region) { return region >= 1 && region <= kHairRegionCount ? region - 1 : 0; }

}  // namespace

engine::Color3B hairPaintColour(int colour) {
    // Falls back like regionIndex: colour 0 or 11 gives the first colour, not an error.
    return kColours[colour >= 1 && colour <= kHairColourCount ? colour - 1 : 0];
}

const HairRegionRow& hairRegionRow(int region) { return kRegions[regionIndex(region)]; }

const std::array<Vec2, kDotCount>& hairRegionDots(int region) {
    // Holds pointers, so the point lists are not copied. The order has to match kRegions.
    static const std::array<Vec2, kDotCount>* const tables[kHairRegionCount] = {&kRightDots, &kLeftDots, &kFrontDots};
    return *tables[regionIndex(region)];
}

const std::array<std::string, kPraiseCount>& hairColourPraise() {
    // Built on the first call and kept from then on, so the returned reference stays valid. The
    // space before the dot in most names is part of the string and has to stay.
    static const std::array<std::string, kPraiseCount> clips = {
        "GOOD 1.mp3",        "AMAZING .mp3",       "WOW .mp3",       "GOOD JOB .mp3",
        "VERY NICE .mp3",    "BEAUTIFUL .mp3",     "SO DIFFERENT .mp3", "BEAUTIFUL HAIR .mp3",
        "NICE COLOR .mp3",   "LOVE THE SHADE .mp3", "THAT'S AWESOME .mp3", "FANTASTIC .mp3",
    };
    return clips;
}
