#pragma once

// The value-map store: where the data classes keep their small records
// (VariantMaps under file-like names such as "QDa.plist") from one run to the
// next. A name on kMapSipleTableFile (byte for byte) is a JSON row of
// simple_table in the current avatar's database (file_name = the name,
// data = the map through json()); the sysFiles flag has no effect on it.
// simple_table arrives with the server's table SQL: until then such writes
// answer false and reads answer empty maps. Every other name is an XML
// property-list file at writable directory + ("sysFiles/" with the flag) +
// name. File::writeValueMap, readValueMap, fileExists and dropFile forward
// here. What each form keeps of a map is in the folder's README.
//
// Threads: any thread. File-backed operations take File::_mtx; rows go
// through the database's own lock.

#include "core/Variant.h"

#include <array>
#include <string>
#include <string_view>

// The 121 database-backed names, in their order of definition.
inline constexpr std::array<std::string_view, 121> kMapSipleTableFile = {
    "DOVDa.plist", "ASDa.plist", "QDa.plist", "QLDDa.plist", "QGDa.plist", "QGBDa.plist", "QPBDa.plist",
    "QREDa.plist", "QSEEDa.plist", "QSEAADa.plist", "QSERDa.plist", "QSEDMDa.plist", "QSELDDa.plist",
    "QSELDDa%d.plist", "QLVADa.plist", "QWCDa.plist", "QRIDa.plist", "QRIDEa.plist", "QTDa.plist", "SDa.plist",
    "QIPCDa.plist", "SESDa.plist", "SEBDa.plist", "EFUDa.plist", "EETDa.plist", "EPRDa.plist", "EIDa.plist",
    "ESDa.plist", "EStDa.plist", "ELDa.plist", "SMTELiEDat.plist", "SMTELiFDat.plist", "SMTEChWeDat.plist",
    "SMTEChClDat.plist", "SMTEChAcDat.plist", "SMTESaEDat.plist", "SMTESaFDat.plist", "SMTEPoBDat.plist",
    "SMTEPoMDat.plist", "SMTEStDat.plist", "SMTEFoHaDat.plist", "SMTEFoEbDat.plist", "SMTEFoEyDat.plist",
    "SMTEFoMoDat.plist", "SMTEFoWeDat.plist", "SMTEFoClDat.plist", "SMTEFoBoAcDat.plist", "SMTEFoSkAcDat.plist",
    "SMTEFoFaAcDat.plist", "SMTEFoHeAcDat.plist", "SMTERDEDat.plist", "SMTERDFDat.plist", "SMTERREDat.plist",
    "SMTERRFDat.plist", "GuSorLiDa.plist", "GuSorSaDa.plist", "GuSorFoDa.plist", "GuSorEvDa.plist",
    "GuSorTrDa.plist", "SMTFDat.plist", "RBSDa.plist", "EPSDa.plist", "BEQDa.plist", "RLBDa.plist", "RGBDa.plist",
    "MSDa.plist", "MCCDa.plist", "FGMDa.plist", "ReTrDa.plist", "DoHaCh.plist", "GaChComm.plist", "UGBPDa.plist",
    "du_GTTDa.plist", "du_GUTRUSTA.plist", "GBSRDa.plist", "GuarBSDa.plist", "IPDa.plist", "IBDa.plist",
    "OCDa.plist", "MMDa.plist", "ULFPDa.plist", "ULBDa.plist", "ULIDa.plist", "ULSHDa.plist", "ULUCDa.plist",
    "WRADa.plist", "WRRCDa.plist", "WRRDa.plist", "WRPRDa.plist", "PBMDDa.plist", "FLBMDa.plist", "TDa.plist",
    "TFTDa.plist", "TLFDa.plist", "USERTD.plist", "USERTPD.plist", "MSERTD.plist", "USERHRD.plist",
    "USERBHRD.plist", "USERBD.plist", "SERQID.plist", "PCDa.plist", "PRDa.plist", "CSDa.plist", "CGSDa.plist",
    "NSDa.plist", "GBBBDa.plist", "GBSDa.plist", "GBRDa.plist", "GBUGBRDa.plist", "GBUGBRRDa.plist", "GTMDa.plist",
    "GSMDa.plist", "PBBBDa.plist", "PBSDa.plist", "PBRDa.plist", "PBUPBRDa.plist", "PBUPBRRDa.plist",
    "PTMDa.plist", "TTII.plist", "GFSD.plist",
};

class ValueMapStore final {
public:
    static constexpr const char* kSimpleTable = "simple_table";
    static constexpr const char* kSysFilesDir = "sysFiles/";

    // Whether the name is kept in simple_table.
    static bool isDatabaseName(std::string_view name);

    // Stores the map, replacing what was stored; true when the statement or
    // the file write succeeded.
    static bool writeValueMap(const std::string& name, const VariantMap& map, bool inSysFiles);
    // The stored map; an empty map when nothing (readable) is stored.
    static VariantMap readValueMap(const std::string& name, bool inSysFiles);
    // Whether a record is stored under the name. File-backed: the engine
    // finds the name as given (search paths included) or the full path
    // exists.
    static bool fileExists(const std::string& name, bool inSysFiles);
    // Deletes the record; true when the delete statement ran (database) or
    // the file is gone (file).
    static bool dropFile(const std::string& name, bool inSysFiles);

    // The file's full path for a file-backed name.
    static std::string fullPath(const std::string& name, bool inSysFiles);

private:
    ValueMapStore() = delete;
};
