/*
 * Saves objects, loads them again and checks that nothing was lost or moved. The first test walks
 * the registered classes: Filler gives an object values and children from its field descriptions,
 * and contentsOf turns the original and the loaded object into texts that are compared. Because
 * both work from the class descriptor, a new class or field is covered without a change here. The
 * other two tests use fixed documents for cases that the general one cannot show, namely
 * subclasses in a field and content that does not fit its field.
 */
#include <memory>

#include "dravo_api/ClassDescriptor.h"
#include "schemas/schema_test.h"

namespace {

using namespace dravo_api;
using RoundTrip = kqtest::SchemaTest;

/// Deep enough for children that have children, and an end to classes that nest.
constexpr int generations = 2;

/// Gives every field of an object a value that no other field has.
class Filler {
public:
    explicit Filler(const dravo60::IdObject& target) : target_{target} {}

    void fill(Object& object, int depth) {
        for (const FieldInfo& field : object.GetClassDescriptor()->GetFields()) {
            if (field.IsElement()) {
                // With a depth of 2, the object gets children and grandchildren, and the
                // grandchildren get values only. Without this limit, a class that may contain
                // itself would recurse for ever.
                if (depth > 0) addChildren(object, field, depth - 1);
            } else if (field.GetName() != "schemaVersion") {
                // Comparing the message with an empty text, not just asking for success, prints
                // the reason when a value is refused.
                EXPECT_EQ(setValue(object, field).GetMessage(), "");
            }
        }
    }

private:
    void addChildren(Object& object, const FieldInfo& field, int depth) {
        // A list gets two children, so that a lost or swapped one shows up.
        for (int count = field.GetType() == dravoFieldElementList ? 2 : 1; count > 0; --count) {
            Object* child = field.GetElementClass()->Make();
            // The field name goes along with the owner because the class of the child alone need
            // not tell which field it belongs to.
            ASSERT_EQ(child->SetOwner(&object, field.GetName()).GetMessage(), "");
            fill(*child, depth);
        }
    }

    Result setValue(Object& object, const FieldInfo& field) {
        const Reference reference{Handle{&target_}};
        // A list refers to the same target twice, so it also shows that duplicates survive.
        if (field.IsReferenceList()) return object.SetAttributeValue(field.GetName(), Array<Reference>(2, reference));
        if (field.IsReference()) return object.SetAttributeValue(field.GetName(), reference);
        const String text = textFor(field);
        return field.IsContent() ? object.SetContent(text) : object.SetAttributeValue(field.GetName(), text);
    }

    std::string textFor(const FieldInfo& field) {
        // A restricted field accepts only its listed values, so this one is not unique.
        if (!field.GetAllowedValues().empty()) return field.GetAllowedValues().back().GetUTF8();
        switch (field.GetRegisteredType()) {
            // Takes the opposite of a default of "true", so a value lost on the way cannot be
            // mistaken for the default.
            case dravoFieldLogical: return field.GetDefaultValue() == "true" ? "false" : "true";
            case dravoFieldInt: return next();
            // Ordinary strings carry markup characters and a letter outside ASCII, which must be
            // escaped and encoded properly. Ids stay plain, as in "object7".
            case dravoFieldString: return field.GetName() == "id" ? "object" + next() : "<ä&\"" + next();
            default: return reals(field.GetLength() > 0 ? field.GetLength() : 5);
        }
    }

    // Fractions of .25 are exact in binary, so reading and writing cannot round them. A count of 3
    // gives three such numbers with a space between.
    std::string reals(int count) { return next() + ".25" + (count > 1 ? " " + reals(count - 1) : ""); }
    std::string next() { return std::to_string(++count_); }

    const dravo60::IdObject& target_;
    int count_ = 0;
};

/// The class, values and children of an object, field by field.
std::string contentsOf(const Object& object) {
    const ClassDescriptor& descriptor = *object.GetClassDescriptor();
    std::string text = (descriptor.GetNamespacePrefix() + ":" + descriptor.GetName() + " {\n").GetUTF8();
    for (const FieldInfo& field : descriptor.GetFields()) {
        String value;
        Array<Object*> children;
        if (field.IsContent()) object.GetContent(value);
        if (field.IsAttribute()) object.GetAttributeValue(field.GetName(), value);
        // Asks field by field, so a child that came back under another field changes the text.
        if (field.IsElement()) object.GetElementsByField(field.GetName(), children);
        for (const Object* child : children) value += contentsOf(*child);
        if (field.GetName() != "schemaVersion") text += (field.GetName() + " = " + value + "\n").View();
    }
    return text + "}\n";
}

Object& firstChild(const Object& owner) {
    Array<Object*> children;
    owner.GetElements(children);
    return *children.at(0);
}

TEST_F(RoundTrip, AnObjectOfEveryClassComesBackWithAllItsFields) {
    for (const ClassDescriptor* descriptor : ClassDescriptor::GetAll()) {
        // Leaves out classes that cannot be made and the one at the root, which has no base.
        if (!descriptor->CanMake() || !descriptor->GetBase()) continue;
        SCOPED_TRACE(descriptor->GetName().View());
        const std::unique_ptr<Object> root{descriptor->IsDocument() ? descriptor->Make() : new dravo60::Document};
        Object* object = descriptor->IsDocument() ? root.get() : descriptor->Make();
        // The object goes in before the target, because firstChild later expects to find it at the
        // front of the loaded document.
        if (object != root.get()) root->AddElement(object);
        auto* target = new dravo60::IdObject{root.get()};
        target->SetId("target");
        Filler{*target}.fill(*object, generations);

        auto* loaded = reload(static_cast<dravo60::DocumentBase&>(*root));
        EXPECT_EQ(contentsOf(descriptor->IsDocument() ? *loaded : firstChild(*loaded)), contentsOf(*object));
        EXPECT_EQ(loaded->Validate().GetMessage(), "");
        close(loaded);
    }
}

TEST_F(RoundTrip, ASubclassStaysInTheFieldThatItWasPutIn) {
    dravo60::Document document;
    auto* markups = new dravo_markup60::Markups{&document};
    auto* text = new dravo_markup60::TextMarkup;
    text->SetId("text");
    markups->AddMarkup(text);
    text->AddAssociatedObject(new dravo_markup60::EntityRefContext);
    text->AddTerminatingObject();

    reload(document);

    // The old pointer belongs to the document that was saved, so the object is looked up again in
    // the loaded one.
    text = byId<dravo_markup60::TextMarkup>("text");
    EXPECT_EQ(Cast<dravo_markup60::Markups>(text->GetOwner())->GetMarkup(0), text);
    EXPECT_NE(Cast<dravo_markup60::EntityRefContext>(text->GetAssociatedObject(0)), nullptr);
    EXPECT_EQ(text->NumberOfTerminatingObjects(), 1);
    // The anchor field stays empty: the children of the other two fields did not slip into it.
    EXPECT_EQ(text->GetAnchorObject(), nullptr);
}

TEST_F(RoundTrip, WhatDoesNotFitItsFieldIsNeverHandedOutAndNeverLost) {
    // Three misfits: a circle typed into Transform, a motion typed into OutObject, and
    // firstFeature pointing to a sample point.
    const auto* document = load(R"(
        <FeatureList xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" id="list" firstFeature="point">
          <ModelFeature id="feature"><Transform xsi:type="CircleType" radius="2.5"/></ModelFeature>
          <OutObject xsi:type="MotionType" id="motion" motionType="wobble"/>
          <SamplePoint id="point">1 2 3</SamplePoint>
        </FeatureList>)");

    // The first pass checks the text as loaded, the second what is left after a save and a reload.
    for (int pass = 0; pass < 2; ++pass, document = reload(*document)) {
        auto* list = byId<dravo_kzw_mig60::FeatureList>("list");
        ASSERT_EQ(list->NumberOfModelFeatures(), 1);
        EXPECT_EQ(list->GetModelFeature(0)->GetTransform(), nullptr);
        EXPECT_EQ(list->NumberOfOutObjects(), 0);
        EXPECT_EQ(list->ResolveFirstFeatureRef(), nullptr);
        // The typed getters above act as if the misfits were absent; the XML shows that they are
        // still stored.
        String xml;
        list->GetXML(xml);
        for (const char* kept : {"CircleType", R"(radius="2.5")", R"(motionType="wobble")", R"(id="point">1 2 3<)"}) {
            EXPECT_THAT(xml.GetUTF8(), testing::HasSubstr(kept));
        }
    }
}

}  // namespace
