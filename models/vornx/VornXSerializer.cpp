/*
 * Turns VornX files into models and models into VornX files. Reading walks the children of the
 * file's body, hands each to the function its template id selects from a table, and checks the
 * finished model once at the end. Writing goes through a second table in order: each function
 * returns its object's data, and the large arrays go into one shared raw block that the objects
 * address by byte offset. That block is therefore saved after the body is complete. A body object
 * that cannot be read is logged and skipped, and the rest of the model still loads.
 */
#include "models/vornx/VornXSerializer.h"

#include "core/files/CVornFile.h"
#include "models/vornx/VornXFileReader.h"
#include "models/vornx/VornXModelCheck.h"
#include "models/vornx/VornXObjectCodec.h"
#include "models/vornx/VornXRecordBytes.h"
#include "models/vornx/VornXTemplateIds.h"
#include "platform/log/OutputLog.h"
#include "platform/xfile/XFileObject.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{
namespace VornXCodec
{
namespace
{

const size_t kVertexSize = sizeof(ModelVertex);
// Of these 48 bytes, id, bone and position fill the first 20; the other 28 are written as zeros
// and not read.
const size_t kAttachmentSize = 48;
const size_t kViewSize = 44;

// count records copied as they are stored.
template <class Record> bool ReadPlainRecords(const ObjectData& object, std::vector<Record>& out)
{
    uint32_t count = 0;
    const uint8_t* records = nullptr;
    // The count has been checked against the data's size before the resize, so a count larger than
    // the data fails here and leaves out as it was.
    if (!ReadCountedRecords(object.data, object.size, sizeof(Record), count, records))
        return false;
    out.resize(count);
    if (count)
        std::memcpy(out.data(), records, size_t(count) * sizeof(Record));
    return true;
}

// An empty array answers false, so no object is written for it and a later read finds none.
template <class Record> bool WritePlainRecords(const std::vector<Record>& records, Bytes& out)
{
    if (records.empty())
        return false;
    CountedRecordsOut data(uint32_t(records.size()));
    data.Append(records.data(), records.size() * sizeof(Record));
    out = data.Bytes();
    return true;
}

} // namespace

// The object holds a 16-byte head, with the count at 8 and the raw data offset at 12; the vertices
// themselves lie in the raw data. The first 8 bytes are not read.
bool ReadVertices(CVornXModel& model, const ObjectData& object)
{
    if (object.size < 16)
        return false;
    RecordIn r(object.data);
    const uint32_t count = r.Get<uint32_t>(8);
    // No vertices is a valid object: it succeeds without touching the raw data or the model.
    if (count == 0)
        return true;
    const uint8_t* vertices = object.file.GetRaw(r.Get<uint32_t>(12), count, kVertexSize);
    if (!vertices)
        return false;
    std::vector<ModelVertex> copy(count);
    std::memcpy(copy.data(), vertices, size_t(count) * kVertexSize);
    model.InitVertices(copy.size(), copy.data());
    return true;
}

bool ReadIndices(CVornXModel& model, const ObjectData& object)
{
    if (object.size < 8)
        return false;
    RecordIn r(object.data);
    const uint32_t count = r.Get<uint32_t>(0);
    if (count == 0)
        return true;
    const uint8_t* indices = object.file.GetRaw(r.Get<uint32_t>(4), count, 2);
    if (!indices)
        return false;
    // Raw arrays are packed with no alignment, so the indices are copied byte by byte into a
    // proper array before they are used as 16-bit values.
    std::vector<uint16_t> copy(count);
    std::memcpy(copy.data(), indices, size_t(count) * 2);
    model.InitIndices(copy.size(), copy.data());
    return true;
}

// Decodes every entry into a local list first and changes the model only when all of them fit, so
// a broken object leaves the model's textures alone.
bool ReadTextures(CVornXModel& model, const ObjectData& object)
{
    if (object.size < 4)
        return false;
    const uint32_t count = RecordIn(object.data).Get<uint32_t>(0);
    struct Entry
    {
        uint32_t type;
        std::string name;
    };
    std::vector<Entry> entries;
    size_t pos = 4;
    for (uint32_t i = 0; i < count; ++i)
    {
        // The smallest entry is 9 bytes: 8 before the name and the zero that ends an empty name.
        // pos never passes the size, so the subtraction cannot wrap.
        if (object.size - pos < 9)
            return false;
        Entry entry;
        entry.type = RecordIn(object.data + pos).Get<uint32_t>(0);
        const char* name = reinterpret_cast<const char*>(object.data + pos + 8);
        // The search stops at the end of the object, so a name without its closing zero fails and
        // nothing beyond the data is read.
        const void* end = std::memchr(name, 0, object.size - pos - 8);
        if (!end)
            return false;
        entry.name.assign(name, static_cast<const char*>(end));
        // Moves past the 8 bytes, the name and its zero; a name of 5 characters advances pos by
        // 14.
        pos += 9 + entry.name.size();
        entries.push_back(std::move(entry));
    }
    for (ModelTexture& texture : model.m_textures)
        model.SetTexture(&texture - model.m_textures.data(), std::string());
    model.m_textures.clear();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        model.SetTexture(i, entries[i].name);
        const uint32_t slot = entries[i].type;
        // Type 0 is an ordinary texture, known by its name alone.
        if (slot == 0)
            continue;
        // Both the type and the texture's index must be below the slot count. Otherwise the
        // texture keeps its name, gets no slot, and a warning is logged.
        if (slot < uint32_t(CVornXModel::kReplaceableSlots) &&
            i < size_t(CVornXModel::kReplaceableSlots))
            model.SetReplaceableSlot(i, int32_t(slot));
        else
            OutputLog("warning: VornX texture %u of replaceable type %u gets no slot\n",
                      unsigned(i), slot);
    }
    model.m_counts.nTextures = uint32_t(entries.size());
    return true;
}

bool ReadAttachments(CVornXModel& model, const ObjectData& object)
{
    if (object.size < 8)
        return false;
    RecordIn head(object.data);
    // Held in 64 bits so that the size check cannot wrap. In 32 bits, 89478486 records of 48 bytes
    // would come to just 32 and pass.
    const uint64_t count = head.Get<uint32_t>(0);
    const uint64_t lookups = head.Get<uint32_t>(4);
    if (count * kAttachmentSize + lookups * 4 > object.size - 8)
        return false;
    model.m_attachments.clear();
    for (uint64_t i = 0; i < count; ++i)
    {
        RecordIn r(object.data + 8 + i * kAttachmentSize);
        ModelAttachment attachment;
        attachment.id = r.Get<int32_t>(0);
        attachment.bone = r.Get<int32_t>(4);
        attachment.pos = r.Get<Vector3>(8);
        model.m_attachments.push_back(attachment);
    }
    const uint8_t* lookup = object.data + 8 + count * kAttachmentSize;
    uint64_t kept = std::min<uint64_t>(lookups, CVornXModel::kAttachmentIds);
    if (lookups > kept)
        OutputLog("warning: VornX model has %u attachment lookups: the first %d are kept\n",
                  unsigned(lookups), CVornXModel::kAttachmentIds);
    // Fills the whole fixed table: entries the file does not give become -1, so nothing from an
    // earlier state remains.
    for (int i = 0; i < CVornXModel::kAttachmentIds; ++i)
        model.m_attLookup[i] = uint64_t(i) < kept ? RecordIn(lookup + i * 4).Get<int32_t>(0) : -1;
    // Stores the number kept, not the number in the file, since WriteAttachments writes that many
    // back.
    model.m_counts.nAttachLookup = uint32_t(kept);
    return true;
}

bool ReadGeosets(CVornXModel& model, const ObjectData& object)
{
    if (!ReadPlainRecords(object, model.m_geosets))
        return false;
    // Visibility is kept in a separate array with one flag per geoset, so it must be resized with
    // the geosets; all start visible.
    model.m_showGeosets.assign(model.m_geosets.size(), true);
    return true;
}

bool ReadRenderPasses(CVornXModel& model, const ObjectData& object)
{
    return ReadPlainRecords(object, model.m_passes); // sorted by the model check
}

bool ReadAnimations(CVornXModel& model, const ObjectData& object)
{
    return ReadPlainRecords(object, model.m_anims);
}

// A count followed by DWORDs is also the layout of a plain DWORD array, which is the template
// these are saved under.
bool WriteGlobalSequences(const CVornXModel& model, CVornXRawData&, Bytes& out)
{
    return WritePlainRecords(model.m_globalSequences, out);
}

// Writes one view for any model, even an empty one. It holds just the index, geoset and pass
// counts, the rest being zero. No row of kReaders takes it, so reading passes over it and gets the
// counts from the arrays themselves.
bool WriteViews(const CVornXModel& model, CVornXRawData&, Bytes& out)
{
    RecordOut view(kViewSize);
    view.Put<uint32_t>(8, uint32_t(model.m_indices.size()));
    view.Put<uint32_t>(24, uint32_t(model.m_geosets.size()));
    view.Put<uint32_t>(32, uint32_t(model.m_passes.size()));
    CountedRecordsOut data(1);
    data.Append(view);
    out = data.Bytes();
    return true;
}

bool WriteTextures(const CVornXModel& model, CVornXRawData&, Bytes& out)
{
    if (model.m_textures.empty())
        return false;
    CountedRecordsOut data(uint32_t(model.m_textures.size()));
    for (size_t i = 0; i < model.m_textures.size(); ++i)
    {
        const int32_t slot = model.GetReplaceableSlot(i);
        RecordOut head(8);
        // A texture without a slot is written as type 0, which ReadTextures takes as an ordinary
        // one.
        head.Put<uint32_t>(0, slot > 0 ? uint32_t(slot) : 0);
        data.Append(head);
        const std::string& name = model.m_textures[i].name;
        // The extra byte is the closing zero that ReadTextures looks for.
        data.Append(name.c_str(), name.size() + 1);
    }
    out = data.Bytes();
    return true;
}

bool WriteAttachments(const CVornXModel& model, CVornXRawData&, Bytes& out)
{
    // The count is limited to the size of the lookup table, because that many entries are copied
    // straight from it below.
    const uint32_t lookups =
        std::min<uint32_t>(model.m_counts.nAttachLookup, CVornXModel::kAttachmentIds);
    // Lookups alone are enough to write the object, even when there are no attachments.
    if (model.m_attachments.empty() && lookups == 0)
        return false;
    RecordOut head(8);
    head.Put<uint32_t>(0, uint32_t(model.m_attachments.size()));
    head.Put<uint32_t>(4, lookups);
    out = head.Bytes();
    for (const ModelAttachment& attachment : model.m_attachments)
    {
        RecordOut r(kAttachmentSize);
        r.Put<int32_t>(0, attachment.id);
        r.Put<int32_t>(4, attachment.bone);
        r.Put(8, attachment.pos);
        out.insert(out.end(), r.Bytes().begin(), r.Bytes().end());
    }
    const uint8_t* lookup = reinterpret_cast<const uint8_t*>(model.m_attLookup);
    out.insert(out.end(), lookup, lookup + size_t(lookups) * 4);
    return true;
}

bool WriteVertices(const CVornXModel& model, CVornXRawData& raw, Bytes& out)
{
    if (model.m_vertices.empty())
        return false;
    RecordOut r(16);
    r.Put<uint32_t>(4, uint32_t(kVertexSize));
    r.Put<uint32_t>(8, uint32_t(model.m_vertices.size()));
    // The vertices go into the shared raw block, and this record keeps the offset where they
    // start.
    r.Put<uint32_t>(12, raw.Append(model.m_vertices.data(), model.m_vertices.size(), kVertexSize));
    out = r.Bytes();
    return true;
}

bool WriteIndices(const CVornXModel& model, CVornXRawData& raw, Bytes& out)
{
    if (model.m_indices.empty())
        return false;
    RecordOut r(8);
    r.Put<uint32_t>(0, uint32_t(model.m_indices.size()));
    r.Put<uint32_t>(4, raw.AppendWords(model.m_indices.data(), model.m_indices.size()));
    out = r.Bytes();
    return true;
}

bool WriteGeosets(const CVornXModel& model, CVornXRawData&, Bytes& out)
{
    return WritePlainRecords(model.m_geosets, out);
}

bool WriteRenderPasses(const CVornXModel& model, CVornXRawData&, Bytes& out)
{
    return WritePlainRecords(model.m_passes, out);
}

bool WriteAnimations(const CVornXModel& model, CVornXRawData&, Bytes& out)
{
    return WritePlainRecords(model.m_anims, out);
}

} // namespace VornXCodec

namespace
{

using namespace VornXCodec;

// One row per kind of body object: the template id it is found by, its reader, and the message
// logged when that reader answers false.
struct BodyReader
{
    const XGuid* id;
    bool (*read)(CVornXModel&, const ObjectData&);
    const char* error;
};

const BodyReader kReaders[] = {
    {&kXVerticesId, ReadVertices, "error loading vertices\n"},
    {&kXTexturesId, ReadTextures, "error loading XTextures\n"},
    {&kXAttachmentsId, ReadAttachments, "error loading XAttachments\n"},
    {&kXTransparencyId, ReadTransparency, "error loading XTransparency\n"},
    {&kXIndices0Id, ReadIndices, "error loading XIndices0\n"},
    {&kXGeosetsId, ReadGeosets, "error loading XGeosets\n"},
    {&kXRenderPassId, ReadRenderPasses, "error loading XRenderPass\n"},
    {&kXBonesId, ReadBones, "error loading XBones\n"},
    {&kXTexAnimsId, ReadTexAnims, "error loading XTexAnims\n"},
    {&kXParticleEmittersId, ReadParticleEmitters, "error loading XParticleEmitters\n"},
    {&kXRibbonEmittersId, ReadRibbonEmitters, "error loading XRibbonEmitters\n"},
    {&kXColorsId, ReadColors, "error loading XColors\n"},
    {&kXCamerasId, ReadCameras, "error loading XCameras\n"},
    {&kXLightsId, ReadLights, "error loading XLights\n"},
    {&kXAnimationsId, ReadAnimations, "error loading XAnimations\n"},
};

// One row per object to save. The failure text is for an object the file refuses; a writer
// answering false just means there is nothing to save.
struct BodyWriter
{
    const XGuid* id;
    const char* name;
    bool (*write)(const CVornXModel&, CVornXRawData&, Bytes&);
    const char* failure;
};

// The order of the rows is the order of the objects in the body and of their arrays in the raw
// data. A new kind of object needs a row here and one in kReaders to survive a save and a load.
const BodyWriter kWriters[] = {
    {&kXDWORDArrayId, "XGlobalSequences", WriteGlobalSequences,
     "failed exporting X global sequences\n"},
    {&kXViewsId, "", WriteViews, "failed exporting X views\n"},
    {&kXTexturesId, "", WriteTextures, "failed exporting X textures\n"},
    {&kXAttachmentsId, "", WriteAttachments, "failed exporting X attachments\n"},
    {&kXColorsId, "", WriteColors, "failed exporting X colors\n"},
    {&kXTransparencyId, "", WriteTransparency, "failed exporting X transparency\n"},
    {&kXVerticesId, "", WriteVertices, "failed exporting X vertices\n"},
    {&kXIndices0Id, "", WriteIndices, "failed exporting X indices0\n"},
    {&kXGeosetsId, "", WriteGeosets, "failed exporting X geosets for 0 view\n"},
    {&kXRenderPassId, "", WriteRenderPasses, "failed exporting X render passes for 0 view\n"},
    {&kXBonesId, "", WriteBones, "failed exporting X bones\n"},
    {&kXCamerasId, "", WriteCameras, "failed exporting X cameras\n"},
    {&kXAnimationsId, "", WriteAnimations, "failed exporting X animations\n"},
    {&kXTexAnimsId, "", WriteTexAnims, "failed exporting X texture animations\n"},
    {&kXParticleEmittersId, "", WriteParticleEmitters, "failed exporting X particle systems\n"},
    {&kXRibbonEmittersId, "", WriteRibbonEmitters, "failed exporting X ribbon emitters\n"},
    {&kXLightsId, "", WriteLights, "failed exporting X lights\n"},
};

// Must stay equal to the name in the first row of kWriters, or saved sequences are not found on
// reading.
const char* kGlobalSequencesName = "XGlobalSequences";

// When the count does not fit the data, the model's sequences are left as they were and nothing is
// logged.
void ReadGlobalSequences(CVornXModel& model, const CXFileData& child)
{
    uint32_t count = 0;
    const uint8_t* values = nullptr;
    if (!ReadCountedRecords(child.GetData(), child.GetDataSize(), 4, count, values))
        return;
    model.m_globalSequences.resize(count);
    if (count)
        std::memcpy(model.m_globalSequences.data(), values, size_t(count) * 4);
}

// Adds the model's objects to a save object; false when the header or body cannot be added.
bool AddModel(CXFileSaveObject& save, const CVornXModel& model)
{
    if (!save.AddDataObject(kVornXHeaderId, "", nullptr, &model.m_header, sizeof(VornXHeader)))
        return false;
    CXFileSaveData* body = save.AddDataObject(kVornXBodyId, "", nullptr, nullptr, 0);
    if (!body)
        return false;
    // One raw block serves all the writers, so every offset counts from the same start.
    CVornXRawData raw;
    for (const BodyWriter& writer : kWriters)
    {
        Bytes data;
        if (!writer.write(model, raw, data))
            continue;
        if (!body->AddDataObject(*writer.id, writer.name, nullptr, data.data(), data.size()))
            OutputLog("%s", writer.failure);
    }
    // Built after the loop, when every writer has added its arrays. It is saved beside the body,
    // not inside it, and even a model without arrays gets one DWORD.
    std::vector<uint8_t> rawArray = raw.ToDwordArray();
    if (!save.AddDataObject(kXDWORDArrayId, "VornXRawData", nullptr, rawArray.data(),
                            rawArray.size()))
        OutputLog("failed exporting raw bytes\n");
    return true;
}

// The two flags are tested separately, so a file can be both binary and compressed. Returns null
// when there is no X file object.
std::unique_ptr<CXFileSaveObject> CreateSave(const std::string& fileName, uint8_t flags)
{
    CXFile* xfile = GetXFileObject();
    if (!xfile)
        return nullptr;
    uint32_t format = XFileFormat_Text;
    if (flags & CVornXSerializer::kFormatBinary)
        format |= XFileFormat_Binary;
    if (flags & CVornXSerializer::kFormatCompressed)
        format |= XFileFormat_Compressed;
    return xfile->CreateSaveObject(fileName, format);
}

} // namespace

// The file reader is gone when this returns, so nothing in the model may point into its data.
std::unique_ptr<CVornXModel> CVornXSerializer::Read(const void* data, size_t size)
{
    CVornXFileReader file;
    if (!file.Open(data, size))
        return nullptr;
    return ReadBody(file);
}

std::unique_ptr<CVornXModel> CVornXSerializer::ReadFile(const std::string& fileName)
{
    CVornFile file(fileName.c_str());
    if (file.isEof() || !file.getBuffer())
        return nullptr;
    return Read(file.getBuffer(), file.getSize());
}

std::unique_ptr<CVornXModel> CVornXSerializer::ReadBody(const CVornXFileReader& file)
{
    if (!file.HasReadableBody())
        return nullptr;
    auto model = std::make_unique<CVornXModel>(file.GetHeader());
    const CXFileData& body = file.GetBody();
    for (size_t i = 0; i < body.GetChildrenCount(); ++i)
    {
        CXFileData child = body.GetChild(i);
        // References are passed over; just objects stored directly in the body are read.
        if (child.IsReference())
            continue;
        const XGuid id = child.GetTemplateId();
        // This template can carry any list of DWORDs, so the name tells which one it is. Arrays
        // with another name are ignored.
        if (id == kXDWORDArrayId)
        {
            if (child.GetName() == kGlobalSequencesName)
                ReadGlobalSequences(*model, child);
            continue;
        }
        for (const BodyReader& reader : kReaders)
        {
            if (id != *reader.id)
                continue;
            ObjectData object{child.GetData(), child.GetDataSize(), file};
            // An object without data counts as a failed read. The message is logged and the loop
            // goes on, so one bad object does not cost the whole model.
            if (!object.data || !reader.read(*model, object))
                OutputLog("%s", reader.error);
            break;
        }
    }
    // Must wait until all children are read: they may come in any order, and the check compares
    // them with each other, such as pass indices with the vertices.
    CheckModel(*model);
    return model;
}

// A null formatFlags chooses the default format. False means that no save could be made, that the
// header or body could not be added, or that saving failed.
bool CVornXSerializer::Write(const std::string& fileName, const CVornXModel& model,
                             const uint8_t* formatFlags)
{
    if (!GetXFileObject())
        return false;
    auto save = CreateSave(fileName, formatFlags ? *formatFlags : kDefaultFormat);
    if (!save)
    {
        OutputLog("failed saving VornX file %s\n", fileName.c_str());
        return false;
    }
    if (!AddModel(*save, model))
        return false;
    if (!save->Save())
    {
        OutputLog("failed saving VornX file %s\n", fileName.c_str());
        return false;
    }
    return true;
}

bool CVornXSerializer::WriteToMemory(std::string& out, const CVornXModel& model,
                                     uint8_t formatFlags)
{
    auto save = CreateSave("memory.x", formatFlags);
    // Each step runs only if the one before it succeeded, so out is not touched when the save
    // object or the model's objects fail.
    return save && AddModel(*save, model) && save->SaveToMemory(out);
}

} // namespace VornEngine
