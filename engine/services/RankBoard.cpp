/*
 * Draws the popup once, in Awake, and from then on only rewrites its widgets. A show settles the
 * new rank and stores it first, then starts a routine that opens the panel a frame later and runs
 * a tween over displayed_. Every step of that tween goes through Display, so the counter and the
 * rows change together. Show and Hide both stop the waiting routine and kill the tween before
 * anything else, which leaves at most one opening at work. Widgets are held through handles and
 * looked up at each use, since they can be gone by then.
 */
#include "engine/services/RankBoard.h"

#include "engine/scene/Log.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <fmt/core.h>

namespace engine {
namespace {

// Not owned: Awake fills it and OnDestroy empties it.
RankBoard* slot = nullptr;

// The players around the player: invented names, none of them a real person's.
constexpr std::array<std::string_view, 40> madeUpNames{
    "Mira Vell",   "Toby Quill", "Sana Orrin", "Jory Pike",  "Lumi Hart",  "Cass Brenner", "Odo Fenn",
    "Rhea Tallis", "Nico Varga", "Pia Lorne",  "Ezra Moss",  "Juno Krell", "Theo Wren",    "Ines Calder",
    "Milo Strand", "Ada Quince", "Remy Holt",  "Vera Dune",  "Kai Morrow", "Lena Sorel",   "Otis Bray",
    "Nell Avery",  "Finn Lasko", "Iris Penn",  "Hugo Marsh", "Zoe Kettle", "Arlo Finch",   "Maya Roux",
    "Levi Storm",  "Tess Amani", "Ravi Colt",  "Elsa Noor",  "Bram Ulric", "Gwen Sato",    "Dax Rimmer",
    "Lila Monroe", "Omar Vance", "Suki Lind",  "Pavel Oren", "Nora Flint",
};

constexpr float rowHeight = 120.0f;       // units
constexpr float titleHeight = 140.0f;     // units
constexpr float counterHeight = 160.0f;   // units
constexpr float margin = 40.0f;           // units
constexpr float rankColumnWidth = 260.0f; // units

// Stretches the object across its parent's width and hangs it from the top edge. The width offset
// takes the inset off both sides: an inset of 40 gives -80.
RectTransform& PlaceTop(SceneObject& object, float top, float height, float inset = 0.0f) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -top});
    rect.SetSizeOffset({-2.0f * inset, height});
    return rect;
}

Text& AddLabel(SceneObject& object, float fontSize, TextAlignment alignment = TextAlignment::Center) {
    auto& text = object.AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetRaycastTarget(false);
    return text;
}

} // namespace

RankBoard* RankBoard::Instance() {
    return slot;
}

// A second board still builds its own panel; it is only kept out of Instance().
void RankBoard::Awake() {
    if (slot != nullptr && slot != this) {
        Log::Error("A second rank board woke on {0}; the one on {1} stays in use.", Object().Name(),
                   slot->Object().Name());
    } else {
        slot = this;
    }
    Build();
}

void RankBoard::OnDestroy() {
    // Only the holder empties the slot, so destroying a second board leaves the first one
    // reachable.
    if (slot == this) {
        slot = nullptr;
    }
}

void RankBoard::Build() {
    Scene& scene = GetScene();
    SceneObject& panel = scene.CreateObject("RankBoardPanel", &Object().GetTransform(), false);
    auto& panelRect = panel.AddComponent<RectTransform>();
    panelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    panelRect.SetSizeOffset({0.0f, 0.0f});
    panel.AddComponent<Image>().SetPicture("panel");
    panel_ = panel.Handle();

    SceneObject& title = scene.CreateObject("Title", &panel.GetTransform());
    PlaceTop(title, margin, titleHeight, margin);
    AddLabel(title, 64.0f).SetText("Leaderboard");

    SceneObject& counter = scene.CreateObject("RankCounter", &panel.GetTransform());
    PlaceTop(counter, margin + titleHeight, counterHeight, margin);
    counter_ = counter.GetHandle(&AddLabel(counter, 96.0f));

    // Always odd, so that the player has a middle row: 2 neighbours give 5 rows with the player at
    // index 2, and a negative setting gives the player's row alone. The setting is read only here,
    // so a change after Awake adds no rows.
    const int rows = 2 * std::max(settings_.neighbourRows, 0) + 1;
    // 40 + 140 + 160 + 40 = 380 units down; the rows follow every 120 units, each 110 high, which
    // leaves a gap of 10.
    const float firstRow = margin + titleHeight + counterHeight + margin;
    for (int i = 0; i < rows; ++i) {
        const bool player = i == rows / 2;
        SceneObject& row = scene.CreateObject(fmt::format("Row_{0}", i), &panel.GetTransform());
        PlaceTop(row, firstRow + static_cast<float>(i) * rowHeight, rowHeight - 10.0f, margin);
        row.AddComponent<Image>().SetPicture(player ? "rank_row_player" : "rank_row");

        SceneObject& rank = scene.CreateObject("Rank", &row.GetTransform());
        auto& rankRect = rank.AddComponent<RectTransform>();
        rankRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        rankRect.SetPivot({0.0f, 0.5f});
        rankRect.SetAnchoredPosition({margin, 0.0f});
        rankRect.SetSizeOffset({rankColumnWidth, 0.0f});
        SceneObject& name = scene.CreateObject("Name", &row.GetTransform());
        auto& nameRect = name.AddComponent<RectTransform>();
        nameRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        nameRect.SetPivot({0.0f, 0.5f});
        nameRect.SetAnchoredPosition({margin + rankColumnWidth, 0.0f});
        // The name starts at 300, after the margin and the rank column, and its width is the row's
        // less 340, so it ends one margin before the right edge.
        nameRect.SetSizeOffset({-(2.0f * margin + rankColumnWidth), 0.0f});

        RowWidgets widgets;
        widgets.object = row.Handle();
        widgets.rank = rank.GetHandle(&AddLabel(rank, 48.0f, TextAlignment::Left));
        widgets.name = name.GetHandle(&AddLabel(name, 48.0f, TextAlignment::Left));
        rowWidgets_.push_back(widgets);
    }
}

// Bounds given the wrong way round are swapped and ranks below 1 are raised to 1. Range leaves out
// its upper end, hence high + 1.
int RankBoard::DrawStartingRank() const {
    const int low = std::max(1, std::min(settings_.lowestStartingRank, settings_.highestStartingRank));
    const int high = std::max(low, std::max(settings_.lowestStartingRank, settings_.highestStartingRank));
    return Random::Range(low, high + 1);
}

int RankBoard::StoredRank() {
    if (!Storage::HasKey(rankKey)) {
        ResetRank();
    }
    // The fallback of 1 shows when the store could not take the drawn rank, as when no store is
    // installed.
    return Storage::GetInt(rankKey, 1);
}

void RankBoard::ResetRank() {
    Storage::SetInt(rankKey, DrawStartingRank());
}

void RankBoard::ShowWithProgress() {
    Show(true);
}

void RankBoard::ShowWithoutProgress() {
    Show(false);
}

// The new rank is stored before the popup opens, so hiding it halfway does not lose the climb.
// From 4000 a draw of 100 stores 3900; from 30 a draw of 150 would give -120 and stores 1.
void RankBoard::Show(bool progress) {
    const int from = StoredRank();
    int to = from;
    if (progress) {
        const int low = std::max(0, std::min(settings_.smallestRankStep, settings_.largestRankStep));
        const int high = std::max(low, std::max(settings_.smallestRankStep, settings_.largestRankStep));
        to = std::max(1, from - Random::Range(low, high + 1));
        Storage::SetInt(rankKey, to);
    }
    // An earlier opening must not wake after this one, nor an earlier tween go on writing its old
    // ranks through Display.
    StopRoutine(pending_);
    counterTween_.Kill();
    opening_ = true;
    pending_ = StartRoutine(Open(from, to, settings_.rankCounterAnimationDuration));
}

Routine RankBoard::Open(int from, int to, float duration) {
    co_await NextFrame{};
    opening_ = false;
    // Looked up after the wait, because the panel can be destroyed during that frame.
    SceneObject* panel = panel_.Get();
    if (panel == nullptr) {
        co_return;
    }
    panel->SetActive(true);
    // Sets displayed_, which the tween reads as its current value; without this it would run from
    // whatever the last show left there.
    Display(from);
    TweenSystem* tweens = GetScene().GetSystem<TweenSystem>();
    if (duration > 0.0f && from != to && tweens != nullptr) {
        counterTween_ = tweens->To<int>(
            *panel, [this] { return displayed_; }, [this](int rank) { Display(rank); }, to, duration);
    } else {
        Display(to);
    }
}

// Also cuts a running count short. displayed_ and the rows keep their last values, and the stored
// rank is untouched.
void RankBoard::Hide() {
    StopRoutine(pending_);
    pending_ = {};
    opening_ = false;
    counterTween_.Kill();
    if (SceneObject* panel = panel_.Get()) {
        panel->SetActive(false);
    }
}

bool RankBoard::IsOpen() const {
    const SceneObject* panel = panel_.Get();
    return panel != nullptr && panel->ActiveSelf();
}

// Depends on the rank alone, so a name stays with its rank while the rows move. Rank 1 gives index
// 9, Pia Lorne, and rank 2 index 3, Jory Pike. With 40 names, distant ranks can share one.
std::string RankBoard::NameForRank(int rank) {
    // A multiplicative hash, so that neighbouring ranks get unrelated names.
    const std::uint32_t mixed = static_cast<std::uint32_t>(rank) * 2654435761u;
    // The low bits of the product depend only on the low bits of the rank, so they are shifted out
    // before the remainder is taken.
    return std::string(madeUpNames[(mixed >> 8) % madeUpNames.size()]);
}

// Runs at each step of the count and rebuilds rows_ from nothing. With 5 rows and rank 2 the rows
// stand for ranks 0 to 4; the first is hidden and rows_ holds the other four.
void RankBoard::Display(int rank) {
    displayed_ = rank;
    if (Text* counter = counter_.Get()) {
        counter->SetText(fmt::format("#{0}", rank));
    }
    rows_.clear();
    const int middle = static_cast<int>(rowWidgets_.size()) / 2;
    for (std::size_t i = 0; i < rowWidgets_.size(); ++i) {
        const RowWidgets& widgets = rowWidgets_[i];
        const int rowRank = rank - middle + static_cast<int>(i);
        SceneObject* row = widgets.object.Get();
        if (row == nullptr) {
            continue;
        }
        // Set both ways at every call, so a row hidden near the top comes back when a later rank
        // has room for it.
        row->SetActive(rowRank >= 1);
        if (rowRank < 1) {
            continue;
        }
        Row shown{rowRank, rowRank == rank ? std::string(playerName) : NameForRank(rowRank), rowRank == rank};
        if (Text* text = widgets.rank.Get()) {
            text->SetText(fmt::format("{0}", rowRank));
        }
        if (Text* text = widgets.name.Get()) {
            text->SetText(shown.name);
        }
        rows_.push_back(std::move(shown));
    }
}

} // namespace engine
