#pragma once

#include <array>
#include <initializer_list>
#include <map>
#include <vector>

#include "kqhost/export.h"
#include "kqhost/text.h"

namespace KQR::Dravo {

/// Where a document's data came from. The last three only select a configuration.
enum AuthorCode : int {
    AuthorCodeNone = 0,
    AuthorCodeUnused = 1,
    AuthorCodeBexa = 2,
    AuthorCodeQY = 3,
    AuthorCodeZJAdapter = 4,
    AuthorCodeVZ = 5,
    AuthorCodeSWAdapter = 6,
    AuthorCodeCATV5 = 7,
    AuthorCodeQNAdapter = 8,
    AuthorCodeElysium = 9,
    AuthorCodeSTEP = 10,
    AuthorCode3MF = 11,
    AuthorCodeOBJ = 12,
    AuthorCodeIFC = 13,
    AuthorCodeIFCWithoutOptions = 14,
    AuthorCodeDravo = 15,
    AuthorCodePRC = 16,
};

/// Which messages a translator reports.
enum class LogReporting { None, Info, Warning, Error, Debug, All };

/// What the user has chosen for a translation from or to a foreign format.
class KQHOST_API ConfigurationOptionsBase {
public:
    using MessageHandler = void (*)(const char* message);
    using ProgressReporter = void (*)(int done, int total);

    /// A translator has one handler and one reporter for each of these.
    enum Level { Debug, Info, Warning, Error, LevelCount };

    virtual ~ConfigurationOptionsBase() = default;
    ConfigurationOptionsBase& operator=(const ConfigurationOptionsBase&) = default;

    virtual AuthorCode GetAuthor() const = 0;
    virtual const char* GetFormat() const = 0;

    /// The text of an `Option` of the derived class: "true", "false" or whatever was set. Valid until it is set again.
    const char* GetValue(int option) const;
    void SetValue(int option, const UString& value) { values_[option] = value; }

    /// Null until they are set.
    MessageHandler GetMessageHandler(Level level) const { return handlers_.at(level); }
    ProgressReporter GetProgressReporter(Level level) const { return reporters_.at(level); }
    void SetMessageHandler(Level level, MessageHandler handler) { handlers_.at(level) = handler; }
    void SetProgressReporter(Level level, ProgressReporter reporter) { reporters_.at(level) = reporter; }

    /// Whether every level has one.
    bool ValidateMessageHandlers() const;
    bool ValidateProgressReporters() const;

protected:
    /// The options in `enabled` start as "true", all others as "false".
    explicit ConfigurationOptionsBase(std::initializer_list<int> enabled = {});
    ConfigurationOptionsBase(const ConfigurationOptionsBase&) = default;

private:
    std::map<int, UString> values_;
    std::array<MessageHandler, LevelCount> handlers_{};
    std::array<ProgressReporter, LevelCount> reporters_{};
};

class KQHOST_API ConfigurationOptionsStep : public ConfigurationOptionsBase {
public:
    enum Option {
        Curves,
        Surfaces,
        Bodies,
        CoordinateSystems,
        PMI,
        Kinematics,
        UserDefinedAttributes,
        SewSheetBodies,
        SimplifyGeometry,
        OptimizeBrep,
        SmoothBSurfaces,
        FlattenAssembly,
    };

    ConfigurationOptionsStep();
    AuthorCode GetAuthor() const final { return AuthorCodeSTEP; }
    const char* GetFormat() const final { return "STEP"; }

    LogReporting logReporting = LogReporting::Error;
};

class KQHOST_API ConfigurationOptionsIfc : public ConfigurationOptionsBase {
public:
    /// Those between the first and the last say whether the elements of a domain are imported.
    enum Option {
        OptimizeBrep,
        BuildingControls,
        PlumbingFireProtection,
        StructuralElements,
        StructuralAnalysis,
        HVAC,
        Electrical,
        SharedBuildingServices,
        SharedComponentElements,
        SharedBuildingElements,
        SharedFacilitiesElements,
        ProductExtension,
        FlattenAssembly,
    };
    enum class Facets { Precise, Convergent };
    enum class TooFarHandling { InsertNode, None };

    ConfigurationOptionsIfc();
    AuthorCode GetAuthor() const final { return AuthorCodeIFC; }
    const char* GetFormat() const final { return "IFC"; }

    /// The lists below, each joined by commas.
    UString GetExcludePRVsList() const;
    UString GetCollapsePRVsList() const;
    UString GetImportFacetsAsConvergentGeometryList() const;
    UString GetImportFacetsAsPreciseGeometryList() const;
    UString GetExcludeElementClassifications() const;

    Facets facets = Facets::Convergent;
    /// What is done with geometry that lies beyond the kernel's size box.
    TooFarHandling tooFarHandling = TooFarHandling::InsertNode;
    double rotationAroundZ = 0;
    bool moveToOrigin = false;
    /// Not used when the model is moved to the origin.
    std::array<double, 3> offset{};

    std::vector<UString> excludedEntities;
    std::vector<UString> collapsedEntities;
    std::vector<UString> convergentEntities;
    std::vector<UString> preciseEntities;
    std::vector<UString> excludedClassifications;
};

class KQHOST_API ConfigurationOptions3MF : public ConfigurationOptionsBase {
public:
    enum class FacetBodyType { Unspecified, KernelMesh, HostFacets };

    ConfigurationOptions3MF();
    AuthorCode GetAuthor() const final { return AuthorCode3MF; }
    const char* GetFormat() const final { return "3MF"; }

    FacetBodyType facetBodyType = FacetBodyType::KernelMesh;
};

class KQHOST_API ConfigurationOptionsWavefrontObj : public ConfigurationOptionsBase {
public:
    enum Option { ReverseGroupNames = 0, IncludeMessageCode = 2 };
    enum class Hierarchy { AsInFile, FromGroups, Flattened };
    enum class Units { Millimeters, Inches, Meters, Centimeters, Feet, Microns };

    ConfigurationOptionsWavefrontObj();
    AuthorCode GetAuthor() const final { return AuthorCodeOBJ; }
    const char* GetFormat() const final { return "OBJ"; }

    Hierarchy hierarchy = Hierarchy::AsInFile;
    Units units = Units::Millimeters;
    LogReporting logReporting = LogReporting::Error;
};

class KQHOST_API ConfigurationOptionsCatiav5 : public ConfigurationOptionsBase {
public:
    enum Option {
        IndependentWireframe = 1,
        Inches = 2,
        CoordinateSystems = 3,
        ReferenceGeometry = 4,
        RetainPartSubstructure = 5,
        HybridDesign = 6,
        OptimizeBrep = 8,
        HiddenEntities = 9,
        SimplifyGeometry = 10,
    };

    ConfigurationOptionsCatiav5();
    AuthorCode GetAuthor() const final { return AuthorCodeCATV5; }
    const char* GetFormat() const final { return "CATV5"; }

    /// The lists below, each joined by commas.
    UString GetAssemblySearchDirs() const;
    UString GetAssemblySearchCriteria() const;

    std::vector<UString> searchDirectories;
    std::vector<UString> searchCriteria;
};

/// The translator is given the addresses of `modelViews` and the tolerances, so the object must outlive the export.
class KQHOST_API ConfigurationOptionsPrc : public ConfigurationOptionsBase {
public:
    using ModelCallback = void (*)(void* model);
    static constexpr int noColour = -1;

    ConfigurationOptionsPrc();
    AuthorCode GetAuthor() const final { return AuthorCodePRC; }
    const char* GetFormat() const final { return "PRC"; }

    ModelCallback modelCallback = nullptr;
    std::vector<UString> modelViews;
    UString defaultView;

    /// Whether the two indices into the host's palette count. That of the PMI may be `noColour`.
    bool useColours = false;
    int viewColour = 0;
    int pmiColour = noColour;

    double chordalTolerance = 0.1;
    double angularTolerance = 20;
    UString libraryKitPath;
    UString testName;
};

}  // namespace KQR::Dravo
