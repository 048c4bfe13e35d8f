#include "kqhost/kernel.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "kqhost/memory_stream.h"
#include "kqhost/model.h"
#include "testing/raised.h"

namespace {

using namespace KQR::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Kernel : public testing::Test {
protected:
    Kernel() { reset(); }

    static std::vector<int> listOf(int (*ask)(int, int*, int**), int entity) {
        int count = 0;
        int* tags = nullptr;
        ask(entity, &count, &tags);
        const std::vector<int> list(tags, tags + count);
        WV_MEMORY_free(tags);
        return list;
    }

    static int raisedBy(const std::function<void()>& call) { return kqtest::raisedCode(call) - KI_error_base; }
};

TEST_F(Kernel, ADamagedStreamIsRefusedAndLeavesNothing) {
    std::string tooDeep = "T\nbody a0\n";
    for (int i = 1; i <= 300; ++i) {
        tooDeep += "assembly a" + std::to_string(i) + "\ninstance a" + std::to_string(i - 1) + "\n";
    }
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
    for (int entityClass = kernel::vertexClass; entityClass <= kernel::attributeDefinitionClass; ++entityClass) {
        EXPECT_THAT(kernelEntities(entityClass), IsEmpty()) << entityClass;
    }
}

TEST_F(Kernel, AKeyOfAClosedStreamIsAnError) {
    CSTREAM_s* stream = CSTREAM_create_memory_stream();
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
    const std::vector<int> pieces = listOf(WV_BODY_disjoin, whole);
    ASSERT_THAT(pieces, ElementsAre(whole, testing::Ne(whole)));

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
    const std::pair<int, int> cases[] = {
        {body, kernel::repeatedEntity}, {body + 1, kernel::wrongClass}, {body + 2, kernel::notAnEntity}};
    for (const auto& [second, error] : cases) {
        const int tags[] = {body, second};
        EXPECT_EQ(raisedBy([&] { WV_ENTITY_delete(2, tags); }), error);
        EXPECT_TRUE(WV_ENTITY_is(body));
    }
}

TEST_F(Kernel, TheErrorModesDecideWhatIsRaised) {
    const int boxless = receiveParts("T\nbody a\nend")[0];
    WV_BOX_t box{};
    EXPECT_EQ(raisedBy([&] { WV_TOPOL_find_box(boxless, &box); }), kernel::noBox);

    KI__set_ignore_mild_errors(true);
    EXPECT_EQ(WV_TOPOL_find_box(boxless, &box), kernel::noBox);
    EXPECT_EQ(raisedBy([&] { WV_TOPOL_find_box(-1, &box); }), kernel::notAnEntity);
    KI__set_ignore_mild_errors(false);

    const KQR::System::Tarvex::DisableErrorHandler disabled;
    EXPECT_EQ(WV_TOPOL_find_box(-1, &box), kernel::notAnEntity);
}

}  // namespace
