#pragma once

// The marker codes the walk acts on, as ITU-T T.81 Annex B names them. Each
// follows an FF byte in the stream.
namespace JpegMarker {

constexpr int SOF0 = 0xC0;   // baseline DCT frame
constexpr int SOF3 = 0xC3;   // lossless frame (SOF0..SOF3: Huffman, non-differential)
constexpr int DHT = 0xC4;    // define Huffman tables
constexpr int SOF5 = 0xC5;   // differential sequential DCT frame
constexpr int SOF7 = 0xC7;   // differential lossless frame
constexpr int SOF9 = 0xC9;   // extended sequential DCT frame, arithmetic coding
constexpr int SOF11 = 0xCB;  // lossless frame, arithmetic coding
constexpr int DAC = 0xCC;    // define arithmetic coding conditioning
constexpr int SOF13 = 0xCD;  // differential sequential DCT frame, arithmetic coding
constexpr int SOF15 = 0xCF;  // differential lossless frame, arithmetic coding
constexpr int SOI = 0xD8;    // start of image
constexpr int SOS = 0xDA;    // start of scan
constexpr int DQT = 0xDB;    // define quantization tables
constexpr int DNL = 0xDC;    // define number of lines
constexpr int DRI = 0xDD;    // define restart interval
constexpr int DHP = 0xDE;    // define hierarchical progression
constexpr int APP0 = 0xE0;   // application segment 0 (JFIF, JFXX)
constexpr int APP15 = 0xEF;  // application segment 15
constexpr int COM = 0xFE;    // comment
constexpr int Prefix = 0xFF;

// Frame headers: every SOFn, which excludes DHT (C4), JPG (C8) and DAC (CC).
constexpr bool IsFrameHeader(int code) {
    return (code >= SOF0 && code <= SOF3) || (code >= SOF5 && code <= SOF7) ||
           (code >= SOF9 && code <= SOF11) || (code >= SOF13 && code <= SOF15);
}

// Segments passed over by their length. Every other code (RSTn, SOI, EOI,
// EXP, JPGn, JPG, TEM and the non-codes) is followed by ordinary bytes.
constexpr bool IsSkippedSegment(int code) {
    return code == DHT || code == DAC || code == SOS || code == DQT || code == DNL || code == DRI ||
           code == DHP || (code >= APP0 && code <= APP15) || code == COM;
}

}  // namespace JpegMarker
