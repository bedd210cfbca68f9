#pragma once

namespace core
{

// The program's product name, as the family's programs tell each other apart.
inline constexpr const char *kProducto = "Quorvanta ZUV-KX";

// The refusal every window shows when the signed-in account lacks the right
// for what was asked.
inline constexpr const char *kSinPermiso =
    "¡Upps lo siento!, no tienes permiso para realizar esta operación";

// A record window asked to save while neither creating nor modifying.
inline constexpr const char *kSinProceso =
    "¡Upps lo siento!, pero no indicaste si estabas creando o modificando. Deberás comenzar de "
    "nuevo";

// A key value that another record already holds; Yes shows that record.
inline constexpr const char *kYaExiste =
    "¡Upps lo siento!, no te puedo dejar seguir; al parecer ya existe ¿quieres que te la muestre?";

// A record window about to close or move on with unsaved changes.
inline constexpr const char *kCambiosSinGuardar =
    "¡Oh oh! usted realizó algunos cambios ¿desea guardarlos?";

// The answer to Yes when the save it asked for failed.
inline constexpr const char *kNoSeGuardo =
    "¡No puede ser! algo sucedió y no se pudo guardar la información. Si sales perderás la "
    "información ingresada";

// A password shorter or longer than the rule allows, on every road that sets one.
inline constexpr const char *kReglaContrasena =
    "¡Upps lo siento!, la contraseña debe tener de 4 a 10 caracteres: números, letras y/o "
    "caracteres especiales";

} // namespace core
