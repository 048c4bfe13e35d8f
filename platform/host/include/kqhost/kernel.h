#pragma once

#include <string>

#include "kqhost/export.h"

/// The Tarvex modelling kernel. Its tags are positive and never given out twice.
///
/// A WV_ function answers 0 or a kernel error code, and leaves its outputs alone when it fails. Whether the caller gets
/// to see the code is up to the host, which by default raises it as the host error KI_error_base + code instead.
/// When memory runs out it throws std::bad_alloc, and every entity is as it was before the call. Arrays are freed with
/// WV_MEMORY_free.
namespace kernel {

inline constexpr int vertexClass = 5001;
inline constexpr int edgeClass = 5002;
inline constexpr int faceClass = 5004;
inline constexpr int bodyClass = 5006;
inline constexpr int instanceClass = 5007;
inline constexpr int assemblyClass = 5008;
inline constexpr int transformClass = 5010;
inline constexpr int attributeClass = 5011;
inline constexpr int attributeDefinitionClass = 5012;

inline constexpr int solidBody = 5601;
inline constexpr int sheetBody = 5602;
inline constexpr int minimalBody = 5603;
inline constexpr int wireBody = 5604;
inline constexpr int generalBody = 5605;
inline constexpr int emptyBody = 5606;
inline constexpr int compoundBody = 5609;

inline constexpr int integerField = 5901;
inline constexpr int realField = 5902;
inline constexpr int stringField = 5903;

inline constexpr int textFormat = 18220;
inline constexpr int binaryFormat = 18221;
inline constexpr int portableFormat = 18222;

/// The codes below firstSeriousError are mild: the question was sound but has no answer.
enum Error : int {
    noError,
    noBox,
    noSuchValue,
    firstSeriousError = 100,
    notAnEntity = firstSeriousError,
    wrongClass,
    repeatedEntity,
    unknownKey,
    wrongFormat,
    damagedStream,
    undefinedPart,
    attributeClash,
};

}  // namespace kernel

inline constexpr int KI_error_base = 820000;

/// What the host does about a serious kernel error: one of the two modes below.
KQHOST_API extern int vkierr;
inline constexpr int KI_raise_errors = 9;
inline constexpr int KI_return_errors = 15;

/// Has mild errors returned, not raised. Answers the setting before.
KQHOST_API bool KI__set_ignore_mild_errors(bool ignore);

/// Whether a host error code stands for a kernel error.
KQHOST_API bool KI_is_tarvex_error(int hostErrorCode);

namespace KQR::System::Tarvex {

/// While one lives, no kernel error is raised.
class KQHOST_API DisableErrorHandler {
public:
    DisableErrorHandler();
    DisableErrorHandler(const DisableErrorHandler&) = delete;
    DisableErrorHandler& operator=(const DisableErrorHandler&) = delete;
    ~DisableErrorHandler();
};

}  // namespace KQR::System::Tarvex

struct WV_BOX_t {
    double low[3];
    double high[3];
};

/// Row by row, with the translation in the last column.
struct WV_TRANSF_sf_t {
    double matrix[4][4];
};

struct WV_INSTANCE_sf_t {
    int part;
    int transform;  ///< 0 when the instance has none.
};

/// An attribute has one field, which holds one value.
struct WV_ATTDEF_sf_t {
    int fieldType;
};

struct WV_PART_receive_o_t {
    int transmitFormat;
};

KQHOST_API void WV_MEMORY_free(void* array);

/// Makes the parts of the transmit stream that `key` names (see CSTREAM_ask_key), read from its position on, and
/// answers those that no assembly of the stream uses. A failed receive makes nothing.
KQHOST_API int WV_PART_receive(const char* key, const WV_PART_receive_o_t* options, int* count, int** parts);

KQHOST_API bool WV_ENTITY_is(int tag);
KQHOST_API int WV_ENTITY_ask_class(int entity, int* entityClass);

/// The number of a face, an edge or a vertex within its body, which survives transmission; else 0.
KQHOST_API int WV_ENTITY_ask_identifier(int entity, int* identifier);

/// Deletes bodies with their topology and assemblies with their instances: all, or after an error none.
KQHOST_API int WV_ENTITY_delete(int count, const int* parts);

KQHOST_API int WV_BODY_ask_type(int body, int* type);
KQHOST_API int WV_BODY_ask_faces(int body, int* count, int** faces);
KQHOST_API int WV_BODY_ask_edges(int body, int* count, int** edges);
KQHOST_API int WV_BODY_ask_vertices(int body, int* count, int** vertices);

/// The body's faces, edges or vertices that have `identifier`, in the same order but without a look at the others.
KQHOST_API int WV_BODY_find_topology(int body, int entityClass, int identifier, int* count, int** entities);

/// Makes each connected piece a body of its own. The first piece stays in `body`.
KQHOST_API int WV_BODY_disjoin(int body, int* count, int** bodies);

KQHOST_API int WV_ASSEMBLY_ask_instances(int assembly, int* count, int** instances);

/// The parts of the assembly's own instances, each once.
KQHOST_API int WV_ASSEMBLY_ask_parts(int assembly, int* count, int** parts);
KQHOST_API int WV_INSTANCE_ask(int instance, WV_INSTANCE_sf_t* data);
KQHOST_API int WV_TRANSF_ask(int transform, WV_TRANSF_sf_t* data);

/// The box of a body or an assembly, or the mild error noBox.
KQHOST_API int WV_TOPOL_find_box(int part, WV_BOX_t* box);

/// The definition is 0 when there is none of that name.
KQHOST_API int WV_ATTDEF_find(const char* name, int* definition);
KQHOST_API int WV_ATTDEF_ask(int definition, WV_ATTDEF_sf_t* data);
KQHOST_API int WV_ENTITY_ask_attribs(int entity, int definition, int* count, int** attributes);

/// The attribute's value, or the mild error noSuchValue when it is of another type.
KQHOST_API int WV_ATTRIB_ask_nth_int(int attribute, int* value);
KQHOST_API int WV_ATTRIB_ask_nth_double(int attribute, double* value);

/// The PX_ functions answer whether they succeeded. Their texts are UTF-8.
KQHOST_API bool PX_ATT_get_string_field(int attribute, std::string* value);

/// False when the entity has no name.
KQHOST_API bool PX_get_name(int entity, std::string* name);

/// Only faces and bodies take a colour and a translucency.
KQHOST_API bool PX_set_color(int entity, const double rgb[3]);
KQHOST_API bool PX_set_translucency(int entity, double translucency);
