#!/usr/bin/env bash
# Checks that rules which must give one answer on every road still live in one
# place in src: each search below finds a second copy of a rule outside the
# code that holds it, names the file and line, and fails the run. A new place
# that truly needs one of these (a new reader of the program's own folders,
# say) is added to its list with the reason, not worked around.
set -uo pipefail
cd "$(dirname "$0")/.."

fallas=0

# Lines of src (file:line:text) that match the extended regular expression
# `patron`, less the files listed after it.
buscar() {
  local patron="$1"
  shift
  local excluir=()
  for archivo in "$@"; do
    excluir+=(-e "^${archivo}:")
  done
  if [ ${#excluir[@]} -eq 0 ]; then
    git grep -nE "$patron" -- 'src/*.cpp' 'src/*.h'
  else
    git grep -nE "$patron" -- 'src/*.cpp' 'src/*.h' | grep -v "${excluir[@]}"
  fi
}

# Fails with `titulo` when `lineas` is not empty.
informar() {
  local titulo="$1" lineas="$2"
  if [ -n "$lineas" ]; then
    echo "$titulo"
    printf '%s\n' "$lineas" | sed 's/^/  /'
    fallas=$((fallas + 1))
  fi
}

# 1. A settings key: every key of the program's settings files is looked up by
#    data::ArchivoIni (src/data/Conexiones.cpp), whatever its letter case, and a
#    port is read by ArchivoIni::numero; other code asks Conexiones::ajuste() or
#    Conexiones::resolver(). No QSettings, no second "key=value" reader.
informar "Claves de ajustes leídas fuera de data::ArchivoIni (src/data/Conexiones.cpp):" \
  "$(buscar "QSettings|(^|[^A-Za-z_])ArchivoIni([^A-Za-z_]|$)|indexOf\((QLatin1Char\()?'='\)?\)|section\((QLatin1Char\()?'='|split\((QLatin1Char\()?'='" \
    src/data/Conexiones.cpp src/data/Conexiones.h)"

# 2. A picture: every picture file is decoded by core::leerImagen
#    (src/core/LecturaImagen.cpp), and every one taken from the user is refused
#    by core::tomarImagen with the one message; no other decoder of a file.
informar "Imágenes leídas fuera del lector de imágenes (src/core/LecturaImagen.cpp):" \
  "$(buscar "QImageReader|QImageIOHandler|(QImage|QPixmap)::(load|fromData)|loadFromData|(QImage|QPixmap|QIcon) *\w* *\( *\w*([Rr]uta|[Aa]rchivo)\w* *\)|(imagen|pixmap|foto)\w*(\.|->)load\(" \
    src/core/LecturaImagen.cpp src/core/LecturaImagen.h)"
# A picture chooser (the pictures' filter) is one of the roads that take the
# picture through core::tomarImagen.
informar "Un selector de imágenes que no está entre los que toman la imagen con core::tomarImagen:" \
  "$(buscar "kFiltroImagenes" src/ui/Plataforma.h src/patients/FotoPAC.cpp \
    src/admin/APLwOpciones.cpp src/editor/APLwDocumentosAgregar.cpp)"

# 3. A file of a shared folder: a listing offers only what the checked reader
#    takes (data::Lectura::archivosCompartidos, src/data/LecturaArchivo.cpp).
#    The other listings are of the program's own names in its own folders (a
#    backup's working copies in the temporary folder among them), or the
#    attachments' templates browser, whose files pass Lectura::comprobar.
informar "Carpetas listadas fuera de data::Lectura::archivosCompartidos:" \
  "$(buscar "entryList|entryInfoList|QDirIterator" \
    src/data/LecturaArchivo.cpp \
    src/data/EscrituraArchivo.cpp \
    src/data/ArchivosRecuperacion.cpp \
    src/data/RespaldoActualizado.cpp \
    src/editor/EscritorRecuperacion.cpp \
    src/documents/GuardarEntrada.cpp \
    src/patients/AdjuntosPAC.cpp)"
#    A copy's lock in the per-user recovery folder is made and taken, read
#    and written, where no link is ever followed (Enlace::Rechazar): its own
#    open refuses one, and the reader's words (Lectura::comprobar) name it.
#    The error log is appended, never read, and its own open follows no link.
informar "Un enlace juzgado a mano en vez de data::Lectura (Enlace::Compartida):" \
  "$(buscar "O_NOFOLLOW|canonicalPath\(\) *(!=|==)" src/data/LecturaArchivo.cpp \
    src/structures/PanelPlantillas.cpp src/data/ArchivosRecuperacion.cpp \
    src/core/ErrorRegistro.cpp)"

# 4. The duplicate offer: asked only by core::ofrecerRepetido, and a field a
#    check keeps gets its window and the focus back only through
#    src/ui/FocoCampos.cpp (ui::volverAlCampo, ui::volverConMotivo,
#    ui::avisarYVolver).
informar "Oferta de un registro repetido fuera de core::ofrecerRepetido:" \
  "$(buscar "kYaExiste|no te puedo dejar seguir; al parecer ya existe" src/core/OfertaRepetido.cpp \
    src/core/OfertaRepetido.h \
    src/core/Textos.h)"
informar "Foco devuelto a un campo rechazado fuera de ui::volverAlCampo:" \
  "$(buscar "singleShot\(0, *\w+, *\[[^]]*\] *(\(\))? *\{ *\w+->(setFocus|activateWindow)\(\)" \
    src/ui/FocoCampos.cpp)"
# One refusal at a time: the click that left a refused field
# is held back only as part of a hand-back of src/ui/FocoCampos.cpp
# (volverAlCampo, volverConMotivo), which the window's other checks wait for.
informar "Clic detenido fuera de un rechazo de ui/FocoCampos (volverAlCampo, volverConMotivo):" \
  "$(buscar "detenerClic\(" src/ui/FocoCampos.cpp src/ui/FocoCampos.h)"

# 5. A held row: every UPDATE or DELETE of a row a window read goes through
#    data::FilaRetenida (src/data/FilaRetenida.cpp), which names in the
#    statement every value that told the row apart. Statements are read as
#    the compiler reads them (scripts/escrituras.pl: comments left out,
#    escapes read, adjacent literals joined, any letter case). The other writers change no
#    row a window holds, and each of their statements is listed below by its
#    file and its beginning, so that a new one in the same file is seen too
#    (one after a listed beginning in the same literal has a line of its own):
#    the two one-row option tables (GuardarOpciones, only the options the
#    window changed), the schema's version row and the trigger that gives
#    an account inserted without an identity its own (Esquema), the one-time
#    rewrites of an upgrade when the store is opened (Actualizaciones), the
#    patients' search index (IndicePacientes), the installer's copy of a
#    reference table (Instalacion), and a structure's field rows, rewritten
#    in the transaction that has just checked and taken the structure's own
#    row (GuardarEstructura).
#    What this cannot see: a statement built from pieces that are not one
#    literal ("UPDATE " + tabla + " SET"), a write through a model
#    (QSqlTableModel), an upsert (INSERT ... ON CONFLICT DO UPDATE), and a
#    write through FilaRetenida with too few columns of identity (one).
escrituras_permitidas=(
  "src/data/FilaRetenida.cpp:UPDATE %1 SET %2 WHERE "
  "src/data/FilaRetenida.cpp:DELETE FROM %1 WHERE "
  "src/admin/GuardarOpciones.cpp:UPDATE OpcionesKX SET "
  "src/admin/GuardarOpciones.cpp:UPDATE OpcionesZUV SET "
  "src/data/Esquema.cpp:UPDATE ZUVEsquema SET Version = ?"
  "src/data/Esquema.cpp:UPDATE Usuarios SET Identidad = lower(hex(randomblob(16))) WHERE rowid = NEW.rowid; END"
  "src/data/Actualizaciones.cpp:UPDATE %2 SET %1 = replace(%1, '.', ',') WHERE %1 IN (SELECT Texto FROM %3)"
  "src/data/Actualizaciones.cpp:UPDATE Usuarios SET Identidad = ? WHERE Nombre = ?"
  "src/data/Actualizaciones.cpp:UPDATE EstructuraDocumentosD SET Datos = ? WHERE Documento = ? AND Campo = ? AND Datos = ?"
  "src/data/IndicePacientes.cpp:DELETE FROM PacientesPlegados WHERE Id = (SELECT Id FROM PacientesPlegados WHERE "
  "src/data/Instalacion.cpp:DELETE FROM %1"
  "src/structures/GuardarEstructura.cpp:DELETE FROM EstructuraDocumentosD WHERE Documento = ?"
)
escrituras_ajenas=""
while IFS= read -r encontrada; do
  [ -z "$encontrada" ] && continue
  # file:statement, without the line number
  sin_linea="$(printf '%s' "$encontrada" | sed -E 's/^([^:]+):[0-9]+:/\1:/')"
  permitida=0
  for p in "${escrituras_permitidas[@]}"; do
    if [ "$sin_linea" = "$p" ] || { [ "${p: -1}" = " " ] && [[ "$sin_linea" == "$p"* ]]; }; then
      permitida=1
    fi
  done
  if [ "$permitida" -eq 0 ]; then
    escrituras_ajenas+="${encontrada:0:200}"$'\n'
  fi
done < <(git ls-files -z -- 'src/*.cpp' 'src/*.h' | xargs -0 perl scripts/escrituras.pl)
informar "UPDATE o DELETE fuera de data::FilaRetenida (src/data/FilaRetenida.cpp) y de las escrituras de la lista:" \
  "${escrituras_ajenas%$'\n'}"

if [ "$fallas" -gt 0 ]; then
  echo "Reglas: $fallas copias de una regla fuera de su lugar."
  exit 1
fi
echo "Reglas: cada una en su lugar."
