// What an update appended to a file adds is written as the file's own objects are: in a
// protected file each string and stream is encrypted with the key of the object it
// belongs to, so that a reader opening the file with its password reads the update too.
//
//     UpdateEncryption encryption(pdf);  // pdf opened with a password that gives its key
//     text += encryption.valueText(object, object.getObjGen());
#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <string>
#include <string_view>

namespace krv::pdf {

class UpdateEncryption {
public:
    // The encryption of the file `pdf` read, none when it is not protected; throws
    // std::runtime_error for a method this writer cannot apply.
    explicit UpdateEncryption(QPDF& pdf);
    ~UpdateEncryption();
    UpdateEncryption(const UpdateEncryption&) = delete;
    UpdateEncryption& operator=(const UpdateEncryption&) = delete;

    // A string of object `owner` as written in the file.
    std::string stringText(QPDFObjectHandle string, QPDFObjGen owner) const;
    // The contents of object `owner` (a dictionary, an array or a single value, never a
    // stream) as written in the file: objects it refers to stay references.
    std::string valueText(QPDFObjectHandle value, QPDFObjGen owner) const;
    // The data of stream `owner` as written in the file.
    std::string streamData(std::string_view data, QPDFObjGen owner) const;

private:
    std::string encrypted(std::string_view plain, QPDFObjGen owner, QPDF::encryption_method_e method) const;

    std::string key_;
    int v_ = 0, r_ = 0;
    QPDF::encryption_method_e strings_ = QPDF::e_none, streams_ = QPDF::e_none;
};

}  // namespace krv::pdf
