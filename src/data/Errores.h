#pragma once

namespace data
{

// Error numbers of the failures the program reports itself, as the error
// window and SE.log show them next to the numbers the stores give.
namespace Errores
{

// The generic "unspecified error" (0x80004005): a failure that has no number
// of its own, such as a store that cannot be reached or a driver that fails
// without a native code.
inline constexpr int kNoEspecificado = -2147467259;

// A statement the store refused before running it (0x80040E14), as a
// user's query that is not a single SELECT.
inline constexpr int kSentenciaNoValida = -2147217900;

// No current record: a read that needed a row found none, or a write that
// targeted one record changed none.
inline constexpr int kSinRegistroActual = 3021;

// The program's own failures: a password that could not be hashed, remembered
// sign-in data that could not be saved, a start-up step that could not finish.
inline constexpr int kAplicacion = 9001;

// A file the program could not write, move or delete (the runtime's "Path/File
// access error"): a patient's photo, an attached file, a template.
inline constexpr int kAccesoArchivo = 75;

// A picture file that is missing (53) or cannot be read as a picture (481).
inline constexpr int kArchivoNoEncontrado = 53;
inline constexpr int kImagenNoValida = 481;

// A piece that is not there was asked for: a list configuration without its
// store selector.
inline constexpr int kFueraDeIntervalo = 9;

// A designer's query stopped by the read-only runner: it ran too long or
// gave too many rows.
inline constexpr int kLimiteConsulta = 9002;

// A number past the range of its type: a stepped number's limit beyond 32 bits.
inline constexpr int kDesbordamiento = 6;

} // namespace Errores
} // namespace data
