/*
 * Runs long random edits on two documents and compares the library's child and reference lists
 * with a model of plain vectors and pointers. Each step makes the same change to the library and
 * to the model, or compares one entry of the two; every 500 steps one document is saved, loaded
 * again and compared as a whole. Occurrences are recognised after a reload by their names, which
 * are unique numbers, because ids change or vanish on the way. All choices come from one seeded
 * generator, so a failing seed and step can be repeated, and one more draw anywhere changes all
 * that follow.
 */
#include <algorithm>
#include <map>
#include <random>

#include "sdk_fixture.h"

namespace kqtest {
namespace {

using namespace dravo_api;
using namespace dravo60;

/// Edits the occurrences of two documents at random, and keeps beside them what plain pointers would say.
class RandomEditing : public SdkTest {
protected:
    using Occurrences = std::vector<Occurrence*>;

    /// Enough for lists that get an index, and owners that get cursors.
    static constexpr int loadedOccurrences = 60;

    // Loads two views and builds the model from them. The generator is seeded before randomView
    // draws from it, and targets_ is emptied because its keys point into the documents of the
    // previous seed.
    void start(unsigned seed) {
        random_.seed(seed);
        targets_.clear();
        for (int side : {0, 1}) {
            documents_[side] = load(randomView());
            views_[side] = find<ProductView>(documents_[side], "view");
            views_[side]->GetOccurrences(children_[side]);
            for (auto* occurrence : children_[side]) {
                occurrence->SetName(std::to_string(++names_));
                for (const auto& id : occurrence->GetDescription().Split(" ")) {
                    targets_[occurrence].push_back(find<Occurrence>(documents_[side], id));
                }
            }
        }
    }

    void edit() {
        const int side = below(2);
        // An empty side has to take the add, since the choices below would call below(0) and
        // divide by zero.
        if (children_[side].empty() || below(6) == 0) return add(side);
        // The first few are edited most, so that their lists stay long.
        auto* holder = children_[side][below(std::min(below(2) ? 2 : 100, size(children_[side])))];
        auto* other = children_[side][below(size(children_[side]))];
        // Four of the twelve draws append a reference, against one that removes an entry and one
        // that destroys an occurrence, so lists tend to grow.
        switch (below(12)) {
            case 0: return destroy(side, other);
            case 1: return move(side, other, below(2));
            case 2: return void(other->SetId("id" + std::to_string(below(loadedOccurrences))));
            case 3: return void(other->UnsetId());
            case 4: return replaceEntry(*holder, other);
            case 5: return removeEntry(*holder, other);
            case 6: return expectEntry(*holder);
            case 7: return expectChild(side);
            default: return appendEntry(*holder, other);
        }
    }

    /// The saved file has each reference whose target is in the same document, and no other.
    void expectSaved(int side) {
        const auto saved = reload(*documents_[side]);
        ASSERT_EQ(result.GetMessage(), "");
        const auto* view = find<ProductView>(saved, "view");
        ASSERT_EQ(view->NumberOfOccurrences(), size(children_[side]));
        for (int index = 0; auto* holder : children_[side]) {
            String expected = holder->GetName();
            for (const auto* target : targets_[holder]) {
                if (target->GetOwner() == views_[side]) expected += " " + target->GetName();
            }
            ASSERT_STREQ(namesFrom(*view->GetOccurrence(index++)), expected);
        }
    }

private:
    static int size(const Occurrences& list) { return static_cast<int>(list.size()); }
    int below(int limit) { return static_cast<int>(random_() % static_cast<unsigned>(limit)); }

    // Writes a holder and its targets as one line of names. An entry that leads nowhere becomes
    // "nothing", which no numeric name can equal, so a lost target cannot go unnoticed.
    static String namesFrom(Occurrence& holder) {
        Array<IdObject*> targets;
        holder.ResolveOccurrenceRefs(targets);
        String names = holder.GetName();
        for (auto* target : targets) names += " " + (target ? Cast<Occurrence>(target)->GetName() : "nothing");
        return names;
    }

    /// The description repeats the references, so that they are still unread when the editing starts.
    std::string randomView() {
        std::string text = "<ProductView id='view'>";
        for (int index = 0; index < loadedOccurrences; ++index) {
            std::string ids;
            // The first two occurrences get 80 references each, the others at most two. With 60
            // ids to draw from, the long lists must contain repeats.
            for (int count = index < 2 ? 80 : below(3); count > 0; --count) {
                ids += " id" + std::to_string(below(loadedOccurrences));
            }
            // The UserData before each occurrence keeps the two ways of counting apart: occurrence
            // 3 is child 7 of the view, both counted from 0.
            text += "<UserData/><Occurrence id='id" + std::to_string(index) + "' occurrenceRefs='" + ids +
                    "' description='" + ids + "'/>";
        }
        return text + "</ProductView>";
    }

    void add(int side) {
        children_[side].push_back(views_[side]->AddOccurrence());
        children_[side].back()->SetName(std::to_string(++names_));
    }

    // The index is found before the deletion, as DeleteOccurrence goes by position; a plain delete
    // must have the same effect. Afterwards the pointer is merely compared, to drop it from the
    // model as a child, as a holder and as a target of holders in either document.
    void destroy(int side, Occurrence* doomed) {
        const auto index = std::ranges::find(children_[side], doomed) - children_[side].begin();
        below(2) ? views_[side]->DeleteOccurrence(static_cast<int>(index)) : delete doomed;
        std::erase(children_[side], doomed);
        targets_.erase(doomed);
        for (auto& [holder, targets] : targets_) std::erase(targets, doomed);
    }

    /// To the end of the view, or before one of its occurrences.
    void move(int side, Occurrence* occurrence, int destination) {
        // Half of the moves release the occurrence first, the others hand it over while it still
        // has its owner.
        if (below(2)) occurrence->SetOwner(nullptr);
        // Taken out before a place is drawn, so that a move within one side cannot choose the
        // occurrence itself as the one to stand before.
        std::erase(children_[side], occurrence);
        auto& children = children_[destination];
        if (below(2)) {
            views_[destination]->AddOccurrence(occurrence);
            children.push_back(occurrence);
            return;
        }
        const auto next = children.begin() + below(size(children) + 1);
        Occurrence* following = next == children.end() ? nullptr : *next;
        ASSERT_TRUE(views_[destination]->InsertElement(occurrence, "Occurrence", following).Ok());
        children.insert(next, occurrence);
    }

    void appendEntry(Occurrence& holder, Occurrence* target) {
        // An entry added by id must lead to the same target as one added by pointer. Holder and
        // target are drawn from the same side, so the id can be found in the holder's own
        // document.
        target->HasId() && below(2) ? holder.AddOccurrenceId(target->GetId()) : holder.AddOccurrenceRef(target);
        targets_[&holder].push_back(target);
    }

    void replaceEntry(Occurrence& holder, Occurrence* target) {
        auto& targets = targets_[&holder];
        // The draw includes the index just behind the last entry, where the library must answer
        // false and change nothing.
        const int index = below(size(targets) + 1);
        ASSERT_EQ(holder.SetOccurrenceRef(index, target), index < size(targets));
        if (index < size(targets)) targets[index] = target;
    }

    void removeEntry(Occurrence& holder, Occurrence* target) {
        auto& targets = targets_[&holder];
        holder.RemoveOccurrenceRef(target);
        // A target may be listed several times, and one removal takes just the first of its
        // entries.
        if (const auto first = std::ranges::find(targets, target); first != targets.end()) targets.erase(first);
    }

    void expectEntry(Occurrence& holder) {
        const auto& targets = targets_[&holder];
        const int index = below(size(targets) + 1);
        ASSERT_EQ(holder.NumberOfOccurrenceRefs(), size(targets));
        ASSERT_EQ(holder.ResolveOccurrenceRef(index), index < size(targets) ? targets[index] : nullptr);
    }

    void expectChild(int side) {
        const int index = below(size(children_[side]));
        ASSERT_EQ(views_[side]->GetOccurrence(index), children_[side][index]);
    }

    std::mt19937 random_;
    int names_ = 0;
    Document documents_[2];
    ProductView* views_[2] = {};
    Occurrences children_[2];
    std::map<Occurrence*, Occurrences> targets_;
};

TEST_F(RandomEditing, ChildrenAndReferencesAgreeWithPlainPointers) {
    for (unsigned seed = 0; seed < 8; ++seed) {
        start(seed);
        for (int step = 1; step <= 2000; ++step) {
            edit();
            // Steps 500 and 1500 check side 1, steps 1000 and 2000 side 0.
            if (step % 500 == 0) expectSaved(step / 500 % 2);
            // A failed ASSERT in a helper leaves that helper alone, so the run has to be stopped
            // here.
            ASSERT_FALSE(HasFailure()) << "seed " << seed << ", step " << step;
        }
    }
}

}  // namespace
}  // namespace kqtest
