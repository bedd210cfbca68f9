#!/usr/bin/env bash
# A number a person wrote (typed, pasted, a template's value, a field's default,
# a structure file's value, a text or list value a formula reads) is read in one
# place: core::leerNumeroEscrito() and the helpers built on it in
# src/core/Regional.cpp. Every other text-to-number conversion of src must be
# one of the program's own readers listed below, each with why it reads no
# person's number. A conversion found anywhere else is named and fails the run;
# so does an entry below that no longer matches anything.
set -euo pipefail
cd "$(dirname "$0")/.."

# Conversions of text to a number: Qt's, the C library's, VB's Val, the reader
# of the program's own numbers and centimetres, and the name the person's
# reader had before it became the one reader.
patron='\.to(Double|Float|U?Int|U?LongLong|U?Long|U?Short)\(|\bVal\(|leerNumeroGuardado\(|QLocale[^;]*\.to(Double|Float|U?Int)|\bstrto(d|f|l|ll|ul|ull)\(|\bato(f|i|l|ll)\(|std::sto(d|f|i|l|ll|ul|ull)\(|\bsscanf\(|\bleerNumero\('

# file | fragment of the line | why it reads no number a person wrote
permitidos=$(
  cat <<'LISTA'
src/admin/APLwOpciones.cpp|funListaCodigo(|the code of an item of the options' own read-only lists
src/core/DatosTrabajo.cpp|noNulo(columna).toDouble(&ok)|a column of the options row the program stored
src/core/EvaluadorCalculo.cpp|QLocale::c().toDouble(texto, &ok)|a literal of the formula language, "." as its point
src/core/EvaluadorCalculo.cpp|QString::number(valor, 'g', 15).toDouble()|the result just computed, at the digits its text keeps
src/core/Lanzador.cpp|partes.at(i).toInt(&ok)|the rectangle the program passes to the launcher
src/core/PanelCuentas.cpp|data(kRolColor).toInt()|item data the window set itself
src/core/PanelCuentas.cpp|property("imagen").toInt()|a property the window set itself
src/data/Actualizaciones.cpp|f.value(0).toInt()|a schema version the store keeps
src/data/ArchivosRecuperacion.cpp|trimmed().toLongLong(&ok)|the process number a copy's lock holds, as a program writes it there
src/data/RespaldoActualizado.cpp|partes.first().toLongLong(&ok)|the process number in a working copy's folder name, as the program gave it
src/data/Bd.cpp|nativeErrorCode().toInt(&ok)|the store driver's error code
src/data/Bd.cpp|return texto.to|PostgreSQL's own text form of a column of the store
src/data/ConsultaUsuario.cpp|toUInt(nullptr, 16)|a hexadecimal escape of the designer's SQL text
src/data/Conexiones.cpp|texto.toInt()|a whole number of the settings file (a port, an interval), checked as digits first
src/data/EntradasRecuperacion.cpp|f.value(2).toInt()|an entry number the store keeps
src/data/Esquema.cpp|value(0).toInt()|a count the store returns
src/data/Formularios.cpp|v.toInt() != 0|a boolean column as an older store kept it
src/data/IndicePacientes.cpp|value(0).to|a count the store returns
src/data/IndicePacientes.cpp|r.valor(0, "n").toInt()|a count the store returns
src/data/Instalacion.cpp|value(0).toInt()|a count the store returns
src/data/Sesion.cpp|replace(',', '.').toDouble(&numero)|a permission flag as the store keeps it
src/data/TextoArchivo.cpp|toUShort(nullptr, 16)|a hexadecimal escape of a file name
src/documents/BusquedaCIE10.cpp|value(0).toLongLong()|a count the store returns
src/documents/CampoPagina.cpp|v.toDouble()|the value the box holds
src/documents/CampoPagina.cpp|return valor.toDouble()|a value held as a number
src/documents/CampoPagina.cpp|core::leerNumeroGuardado(valor.toString(), &ok)|the design grid's text or a stored result; a person's text comes read by DescriptorCampo::valorPuesto
src/documents/ContenidoEntradaDatos.cpp|f.value("NoDocumento").toInt()|an entry number the store keeps
src/documents/ControlesPagina.cpp|tag(caja).toDouble(&ok)|the value the box holds
src/documents/DisenoHoja.cpp|m.captured(1).toDouble()|a size the prescription designer wrote from its read-only list
src/documents/DisenoHoja.cpp|core::leerNumeroGuardado(valor, &ok)|centimetres and sizes the prescription designer wrote
src/documents/EntradaGuardada.cpp|core::Val(t)|a stored signature preference
src/documents/EntradaGuardada.cpp|m.captured(1).toInt(&ok)|the number in a picture file's name the program gave it
src/documents/EventosCampos.cpp|controles::tag(caja).toDouble()|the value the box holds
src/documents/GeometriaImagen.cpp|partes.at(i).toDouble(&ok)|a thumbnail's geometry the program wrote
src/documents/GuardarEntrada.cpp|r.valor(0, "n").toInt()|a count the store returns
src/documents/GuardarEntrada.cpp|maximo.toInt()|the last entry number the store keeps
src/documents/GuardarEntrada.cpp|ya.valor(0, "NoDocumento").toInt()|an entry number the store keeps
src/documents/PanelImagenes.cpp|PanelImagenesCANT->text().toInt()|the count the panel shows of itself
src/documents/ReglasEventos.cpp|core::Val(boton.|a spin button's Tag the page wrote
src/documents/VerificarEntrada.cpp|core::leerNumeroGuardado(texto, &ok)|a spin button's limit the page wrote
src/editor/AccionImprimir.cpp|texto.trimmed().toInt(&ok)|an item of the read-only images-per-sheet list
src/editor/ArchivoRecuperacion.cpp|section(QLatin1Char('-'), 0, 0).toInt()|the number in a recovery file's name the program gave it
src/editor/TomaRecuperacion.cpp|estructuraLeida.valor(0, "n").toInt()|a count the store returns
src/engine/Informe.cpp|m.captured(|the pieces of a date the store returns as ISO text
src/mainwindow/BusquedaPacientes.cpp|r.valor(0, "n").toInt()|a count the store returns
src/mainwindow/BusquedaPacientes.cpp|f.toDouble()|a frequency of the store's statistics
src/mainwindow/BusquedaPacientes.cpp|orden.valor(0, "ultimo").toLongLong()|a row number the store returns
src/mainwindow/BusquedaPacientes.cpp|data(kRolTipo).toInt()|item data the list set itself
src/mainwindow/ListaDocumentosConsulta.cpp|m.captured(|the pieces of a time the store returns
src/mainwindow/ListaDocumentosGrid.cpp|celda(grid, fila, ColDocNo).toInt()|an entry number the grid was filled with
src/patients/ModuloPACGuardar.cpp|property(kIndice).toInt()|a property the form set itself
src/prescriptions/AlmacenPrescripciones.cpp|clave.toLongLong()|a key the store returns
src/prescriptions/ReglasFormulario.cpp|core::leerNumeroGuardado(texto, &ok)|a size of the designer's read-only size box or its store
src/prescriptions/ReglasFormulario.cpp|core::leerNumeroGuardado(t, &ok)|centimetres of a stored design, which the program wrote with "," or "." as the decimal mark (a typed field is read by Posicion::escritos)
src/prescriptions/ReglasFormulario.cpp|core::Val(*texto)|a size of the designer's read-only size box
src/printing/ImpresionLote.cpp|f.numero.trimmed().toInt(&esNumero)|an entry number the store keeps
src/printing/VisorDocumentoDatos.cpp|"Registros").toInt()|a count the store returns
src/structures/AlmacenConsulta.cpp|core::Format(valor.toDouble())|a number the store returns as a number, for a list item
src/structures/ArrastreCampo.cpp|toInt(&ok|the drag data the structures window wrote
src/structures/BotonesConfiguracion.cpp|core::Val(minimo)|a limit of the configuration's normal form the program wrote
src/structures/BotonesConfiguracion.cpp|PruebaLSTDO(false, c).toInt()|a count the configuration test returns
src/structures/Campo.cpp|core::leerNumeroGuardado(texto, ok)|centimetres of the store and a structure file, which the program wrote with "," or "." as the decimal mark (a typed geometry input is read by geometriaEscrita)
src/structures/LectorPlantilla.cpp|texto.mid(t, n).toInt()|the digits of a date or time, a date's own rule
src/structures/ModeloCampos.cpp|valor.toInt()|a grid cell the program set
src/structures/ModeloCampos.cpp|valor.toFloat()|centimetres a grid cell holds as a number
src/structures/PanelCampoCFG.cpp|valor.toDouble()|centimetres the grid holds as a number
src/structures/PanelCampoCFG.cpp|core::Val(tag)|the value the design page holds, as the program wrote it
src/structures/PanelCampoCFG.cpp|columnas[i]).toDouble()|centimetres the grid holds as a number, beside what an input shows
src/structures/PanelCampos.cpp|ColCampos::objINDX).toInt()|a grid cell the program set
src/structures/PanelCampos.cpp|color.toLongLong()|a colour the grid holds
src/structures/PruebasConfiguracion.cpp|celda(fila, ColCampos::objINDX).toInt()|a grid cell the program set
src/structures/TablaDatos.cpp|r.Tamano.toInt()|a size checked to be an item of the kind's own list
src/structures/TiposCampo.cpp|return valor.toDouble()|a value held as a number
src/structures/TiposCampo.cpp|core::leerNumeroGuardado(valor.toString(), ok)|a stored calculated result as the program wrote it
src/structures/TiposCampo.cpp|core::Val(t)|a yes/no an older store kept as a number
src/structures/TiposCampo.cpp|propia ? core::leerNumeroGuardado(valor, &ok)|a recovery copy's line, which the program wrote itself (lineaValor())
src/ui/Plataforma.cpp|property("respuesta").toInt()|a property the message box set itself
src/ui/Rejilla.cpp|valor.toInt()|item data the grid set itself
src/ui/Rejilla.cpp|alineacion.toInt()|item data the grid set itself
src/ui/Rejilla.cpp|data(RolFormato).toInt()|item data the grid set itself
LISTA
)

mapfile -t hallados < <(git grep -nE "$patron" -- 'src/*.cpp' 'src/*.h' ':!src/core/Regional.cpp' \
  ':!src/core/Regional.h' || true)

fuera=()
declare -A usados=()
for h in "${hallados[@]}"; do
  archivo=${h%%:*}
  resto=${h#*:}
  codigo=${resto#*:}
  permitido=
  while IFS='|' read -r a fragmento _; do
    if [ "$a" = "$archivo" ] && [[ "$codigo" == *"$fragmento"* ]]; then
      permitido=1
      usados["$a|$fragmento"]=1
      break
    fi
  done <<<"$permitidos"
  [ -n "$permitido" ] || fuera+=("$h")
done

sobrantes=()
while IFS='|' read -r a fragmento _; do
  [ -n "${usados["$a|$fragmento"]:-}" ] || sobrantes+=("$a: $fragmento")
done <<<"$permitidos"

if [ ${#fuera[@]} -gt 0 ]; then
  echo "Números leídos fuera de core::leerNumeroEscrito() (léalos con ella, o diga en"
  echo "scripts/numeros.sh por qué son números que el programa escribió):"
  printf '  %s\n' "${fuera[@]}"
fi
if [ ${#sobrantes[@]} -gt 0 ]; then
  echo "Lecturas permitidas en scripts/numeros.sh que ya no están en el código:"
  printf '  %s\n' "${sobrantes[@]}"
fi
[ ${#fuera[@]} -eq 0 ] && [ ${#sobrantes[@]} -eq 0 ] || exit 1
echo "Números escritos: una sola lectura; ${#hallados[@]} lecturas propias del programa."
