/*
 * Exercises the kernel through its own functions: receiving parts from text streams, disjoining
 * bodies, deleting, undoing and reporting errors. The tests share one global model, which the
 * fixture empties before each of them. Most state is judged by asking the kernel again afterwards,
 * either for the entities of a class or for a textual picture of everything alive. The longest
 * test uses that picture to compare the model before an operation, after it, and after an
 * allocation failed in the middle of it.
 */
#include "kqhost/kernel.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "callers/failing_allocations.h"
#include "kqhost/memory_stream.h"
#include "kqhost/model.h"
#include "testing/geometry.h"
#include "testing/raised.h"

namespace {

using namespace KQR::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Kernel : public testing::Test {
protected:
    Kernel() { reset(); }

    // Calls a kernel function that hands out an array, copies the array into a vector and releases
    // it with the kernel's own free function. The error code is dropped, so with the error handler
    // disabled a failing call that writes nothing looks like an empty list, thanks to the initial
    // 0 and null.
    static std::vector<int> listOf(int (*ask)(int, int*, int**), int entity) {
        int count = 0;
        int* tags = nullptr;
        ask(entity, &count, &tags);
        const std::vector<int> list(tags, tags + count);
        WV_MEMORY_free(tags);
        return list;
    }

    // Kernel errors are raised with KI_error_base added; taking it off again lets tests compare
    // with the plain kernel codes.
    static int raisedBy(const std::function<void()>& call) { return kqtest::raisedCode(call) - KI_error_base; }

    /// The live entities as the kernel's functions show them: each with its class and name, a body with its faces
    /// and its box, an assembly with its instances and their parts. An entity is named by its place among the live
    /// ones, since a failed call may have used up tags.
    static std::vector<std::string> picture() {
        std::vector<int> live;
        // Walks the class codes as one unbroken range, so a class numbered outside these two
        // bounds would be missing from the picture.
        for (int entityClass = kernel::vertexClass; entityClass <= kernel::attributeDefinitionClass; ++entityClass) {
            for (const int tag : kernelEntities(entityClass)) live.push_back(tag);
        }
        // The binary search below needs sorted tags, and the place in this order is the name an
        // entity gets: with live tags 12, 40 and 57, tag 40 is written as 1. A tag that is
        // referred to but no longer alive shows up as "dead".
        std::ranges::sort(live);
        const auto placesOf = [&](const std::vector<int>& tags) {
            std::string text;
            for (const int tag : tags) {
                const auto found = std::ranges::lower_bound(live, tag);
                text += found != live.end() && *found == tag ? " " + std::to_string(found - live.begin()) : " dead";
            }
            return text;
        };
        std::vector<std::string> lines;
        for (const int tag : live) {
            int entityClass = 0;
            WV_ENTITY_ask_class(tag, &entityClass);
            std::string line = std::to_string(entityClass) + placesOf({tag});
            std::string name;
            if (PX_get_name(tag, &name)) line += " " + name;
            WV_BOX_t box{};
            // A body without a box answers noBox here, which is raised as an exception unless the
            // error handler is disabled or mild errors are ignored. A caller whose model has such
            // bodies must arrange that first.
            if (entityClass == kernel::bodyClass && WV_TOPOL_find_box(tag, &box) == kernel::noError) {
                line += " box " + std::to_string(box.low[0]) + ".." + std::to_string(box.high[0]);
            }
            if (entityClass == kernel::bodyClass) line += " faces" + placesOf(listOf(WV_BODY_ask_faces, tag));
            if (entityClass == kernel::assemblyClass) {
                line += " instances" + placesOf(listOf(WV_ASSEMBLY_ask_instances, tag)) + " parts" +
                        placesOf(listOf(WV_ASSEMBLY_ask_parts, tag));
            }
            lines.push_back(line);
        }
        return lines;
    }

    /// The faces, edges and vertices that their body does not find by their identifier.
    static std::vector<int> lostByIdentifier() {
        // Looks up each face, edge and vertex by its own class and identifier within its body.
        // Several entities may share an identifier, so it is enough that the entity is among those
        // found; an empty answer counts as lost.
        std::vector<int> lost;
        for (const int body : kernelEntities(kernel::bodyClass)) {
            for (const auto ask : {WV_BODY_ask_faces, WV_BODY_ask_edges, WV_BODY_ask_vertices}) {
                for (const int entity : listOf(ask, body)) {
                    int entityClass = 0;
                    int identifier = 0;
                    WV_ENTITY_ask_class(entity, &entityClass);
                    WV_ENTITY_ask_identifier(entity, &identifier);
                    int count = 0;
                    int* found = nullptr;
                    WV_BODY_find_topology(body, entityClass, identifier, &count, &found);
                    if (std::find(found, found + count, entity) == found + count) lost.push_back(entity);
                    WV_MEMORY_free(found);
                }
            }
        }
        return lost;
    }
};

TEST_F(Kernel, ADamagedStreamIsRefusedAndLeavesNothing) {
    // Builds a chain in which a1 holds a0, a2 holds a1 and so on up to a300. Every line is well
    // formed, so only the depth of nesting can get the stream refused.
    std::string tooDeep = "T\nbody a0\n";
    for (int i = 1; i <= 300; ++i) {
        tooDeep += "assembly a" + std::to_string(i) + "\ninstance a" + std::to_string(i - 1) + "\n";
    }
    // Each stream breaks one rule. Among them: a stream needs its format line and its end, faces
    // need a body before them, names may not repeat, and a box takes six finite numbers. An
    // instance can only name a part completed earlier, so an assembly holding itself and two
    // holding each other both give undefinedPart.
    const std::pair<std::string, int> cases[] = {
        {"", kernel::damagedStream},
        {" \r\n", kernel::damagedStream},
        {"B\nbody a\nend", kernel::wrongFormat},
        {"**open header\nT\nend", kernel::damagedStream},
        {"T\nattribute n integer\nbody a\nface 1\n", kernel::damagedStream},
        {"T\nface 1\nend", kernel::damagedStream},
        {"T\nbody a\nface one\nend", kernel::damagedStream},
        {"T\nbody a\nbody a\nend", kernel::damagedStream},
        {"T\nbody a name=\"open\nend", kernel::damagedStream},
        {"T\nbody a box=0,0,0,1,1\nend", kernel::damagedStream},
        {"T\nbody a box=0,0,0,1,1,inf\nend", kernel::damagedStream},
        {"T\nbody a @undefined=1\nend", kernel::damagedStream},
        {"T\nassembly a\nface 1\nend", kernel::damagedStream},
        {"T\nattribute n integer\nattribute n real\nend", kernel::attributeClash},
        {"T\nassembly a\ninstance a\nend", kernel::undefinedPart},
        {"T\nassembly a\ninstance b\nassembly b\ninstance a\nend", kernel::undefinedPart},
        {tooDeep + "end", kernel::damagedStream},
        {"T\nbody a name=" + std::string(5000, 'n') + "\nend", kernel::damagedStream},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(raisedBy([&] { receiveParts(each.first); }), each.second) << each.first;
    }
    // Some of the refused streams define whole bodies or attributes before the faulty line, so
    // anything kept from them would be found here. Attribute definitions are included in the
    // range.
    for (int entityClass = kernel::vertexClass; entityClass <= kernel::attributeDefinitionClass; ++entityClass) {
        EXPECT_THAT(kernelEntities(entityClass), IsEmpty()) << entityClass;
    }
}

TEST_F(Kernel, AKeyOfAClosedStreamIsAnError) {
    CSTREAM_s* stream = CSTREAM_create_memory_stream();
    // The key is taken while the stream is open and used after the close, so the receive meets a
    // well-formed key with no stream behind it.
    const std::string key = CSTREAM_ask_key(stream);
    CSTREAM_close(stream);
    const WV_PART_receive_o_t options{kernel::textFormat};
    int count = 0;
    int* parts = nullptr;
    EXPECT_EQ(raisedBy([&] { WV_PART_receive(key.c_str(), &options, &count, &parts); }), kernel::unknownKey);
}

TEST_F(Kernel, DisjoinedPiecesLiveAndDieApart) {
    const int whole = receiveParts(R"(T
        attribute lot integer
        body pair name="Two pins" @lot=7 box=0,0,0,1,1,1  # the first piece
          face 1
          piece box=5,0,0,6,1,1
          face 2
          face 3
        end)")[0];
    // The original tag stays in use for the first piece and comes first in the list; only the
    // second piece gets a new tag.
    const std::vector<int> pieces = listOf(WV_BODY_disjoin, whole);
    ASSERT_THAT(pieces, ElementsAre(whole, testing::Ne(whole)));

    // Deletes only the first piece. Faces 2 and 3 must outlive it, and so must one attribute, the
    // name and the second piece's own box, which shows that the pieces share nothing that dies
    // with the original.
    WV_ENTITY_delete(1, &whole);
    EXPECT_EQ(kernelEntities(kernel::faceClass), listOf(WV_BODY_ask_faces, pieces[1]));
    EXPECT_THAT(kernelEntities(kernel::faceClass), SizeIs(2));
    EXPECT_THAT(kernelEntities(kernel::attributeClass), SizeIs(1));
    std::string name;
    EXPECT_TRUE(PX_get_name(pieces[1], &name));
    EXPECT_EQ(name, "Two pins");
    WV_BOX_t box{};
    WV_TOPOL_find_box(pieces[1], &box);
    EXPECT_THAT(box.low, ElementsAre(5, 0, 0));
}

TEST_F(Kernel, AFailedDeleteDeletesNothing) {
    const int body = receiveParts("T\nbody a\nface 1\nend")[0];
    // Counts on receive handing out tags in a row: if the body is 10, its face is 11, which cannot
    // be deleted by itself, and 12 names nothing. The good body comes first in the list, so a
    // delete that worked while still checking would already have removed it.
    const std::pair<int, int> cases[] = {
        {body, kernel::repeatedEntity}, {body + 1, kernel::wrongClass}, {body + 2, kernel::notAnEntity}};
    for (const auto& [second, error] : cases) {
        const int tags[] = {body, second};
        EXPECT_EQ(raisedBy([&] { WV_ENTITY_delete(2, tags); }), error);
        EXPECT_TRUE(WV_ENTITY_is(body));
    }
}

TEST_F(Kernel, AFailingAllocationChangesNothing) {
    // What is left after a failure is seen in the kernel's answers, not in what it raises.
    const KQR::System::Tarvex::DisableErrorHandler answered;
    CSTREAM_s* stream = CSTREAM_create_memory_stream();
    const std::string key = CSTREAM_ask_key(stream);
    const std::string cart = kqtest::cartAssembly;
    CSTREAM_write(stream, cart.data(), cart.size());
    // Turns an operation with an output array into a call without arguments. The count and pointer
    // are made anew inside, because the same call may run a second time after a failure.
    const auto anyOutput = [](auto operation) {
        return [operation] {
            int count = 0;
            int* tags = nullptr;
            operation(&count, &tags);
            WV_MEMORY_free(tags);
        };
    };
    // Each prepare sets up the model and returns the operation still to be run, which keeps the
    // setup's allocations out of the experiment. The returned call outlives prepare, so it must
    // copy prepare's local values; only the key, which belongs to the test, is captured by
    // reference.
    const struct {
        const char* operation;
        std::function<std::function<void()>()> prepare;
    } cases[] = {
        {"deleting an assembly with its parts, as a close does",
         [&] {
             receiveParts(cart);
             std::vector<int> parts = kernelEntities(kernel::assemblyClass);
             for (const int body : kernelEntities(kernel::bodyClass)) parts.push_back(body);
             return [parts] { WV_ENTITY_delete(static_cast<int>(parts.size()), parts.data()); };
         }},
        {"undoing a receive",
         [&] {
             const UndoMark mark = setUndoMark();
             receiveParts(cart);
             return [mark] { undoTo(mark); };
         }},
        {"receiving a stream",
         [&] {
             // Receives the cart once beforehand, so the call under test adds a second set of
             // parts next to existing ones.
             receiveParts(cart);
             const WV_PART_receive_o_t options{kernel::textFormat};
             return anyOutput([&key, stream, options](int* count, int** parts) {
                 // Goes back to the start each time, since the stream stands at its end after
                 // being written or read.
                 CSTREAM_seek(stream, 0);
                 WV_PART_receive(key.c_str(), &options, count, parts);
             });
         }},
        {"disjoining a body",
         [&] {
             const int pins = receiveParts(kqtest::looseBodies).back();
             return anyOutput([pins](int* count, int** bodies) { WV_BODY_disjoin(pins, count, bodies); });
         }},
        {"finding topology by its identifier",
         [&] {
             const int block = receiveParts(kqtest::looseBodies).front();
             return anyOutput([block](int* count, int** faces) {
                 WV_BODY_find_topology(block, kernel::faceClass, 17, count, faces);
             });
         }},
    };
    for (const auto& [operation, prepare] : cases) {
        reset();
        // One undisturbed run gives the picture that a successful operation must leave.
        prepare()();
        const std::vector<std::string> done = picture();
        // Fails the first allocation, then the second, and so on, each time on a fresh model. For
        // a call with three allocations, rounds 1 to 3 each lose one, and round 4 finds none to
        // fail and ends the loop.
        for (std::size_t failing = 1;; ++failing) {
            reset();
            const std::function<void()> call = prepare();
            const std::vector<std::string> before = picture();
            bool failed = false;
            bool threw = false;
            {
                // Lives only around the call, so that the allocations made by picture and the
                // checks afterwards are not hit.
                const kqtest::FailingAllocation failure{failing};
                try {
                    call();
                } catch (const std::bad_alloc&) {
                    threw = true;
                }
                failed = failure.failed();
            }
            if (!failed) break;
            // There are two acceptable outcomes: the exception got out and the model is as before,
            // or the operation coped with the failure and finished completely. Anything in between
            // is an error.
            EXPECT_EQ(picture(), threw ? before : done) << operation << ", allocation " << failing;
            EXPECT_THAT(lostByIdentifier(), IsEmpty()) << operation << ", allocation " << failing;
            // After an exception the same call must still work, which shows that no hidden state
            // was damaged. If nothing was thrown the operation is already done, and repeating it
            // would apply it twice.
            if (threw) call();
            EXPECT_EQ(picture(), done) << operation << " again after allocation " << failing;
        }
    }
    CSTREAM_close(stream);
}

TEST_F(Kernel, TheErrorModesDecideWhatIsRaised) {
    const int boxless = receiveParts("T\nbody a\nend")[0];
    WV_BOX_t box{};
    EXPECT_EQ(raisedBy([&] { WV_TOPOL_find_box(boxless, &box); }), kernel::noBox);

    // A missing box counts as a mild error and now comes back as a return code, while a bad tag is
    // still raised.
    KI__set_ignore_mild_errors(true);
    EXPECT_EQ(WV_TOPOL_find_box(boxless, &box), kernel::noBox);
    EXPECT_EQ(raisedBy([&] { WV_TOPOL_find_box(-1, &box); }), kernel::notAnEntity);
    // Switched back before the next step, so that what follows depends on the disabled handler
    // alone, and the setting does not carry over into later tests.
    KI__set_ignore_mild_errors(false);

    const KQR::System::Tarvex::DisableErrorHandler disabled;
    EXPECT_EQ(WV_TOPOL_find_box(-1, &box), kernel::notAnEntity);
}

}  // namespace
