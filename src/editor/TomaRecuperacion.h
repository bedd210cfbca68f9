#pragma once

#include "editor/ArchivoRecuperacion.h"

#include <QString>

namespace editor
{

class APLwDocumentos;
struct FichaPaciente;

// The list queries of every page a take-up builds share this limit, so a copy
// of many records does not run a slow list once per record: the values come
// from the copy, the lists only offer choices.
inline constexpr int kMsListasToma = 1000;
// The fields a take-up builds in all its documents: a file of more document
// records than this allows for its structure is refused.
inline constexpr int kCamposToma = 1000;

// The message when the patient of a recovery file is not in the store.
QString textoPacienteNoHallado(const QString &paciente, const QString &noHistoria);
// The question when the store holds the patient of a recovery file by only
// one of its number and name now: whether the row found is that patient.
QString textoPacienteCambiado(const QString &paciente, const QString &noHistoria,
                              const QString &nombreHallado, const QString &noHistoriaHallada);
// The message when recovery file `archivo` is of an entry another window of
// this program has open; `eliminar`: when "Eliminar" meets it.
QString textoCopiaEnOtraVentana(const QString &archivo, bool eliminar);
// The message when "Eliminar" in the pending window meets recovery file
// `archivo` held by another running program, of process number `proceso`.
QString textoCopiaEnOtroProgramaNoSeElimina(const QString &archivo, qint64 proceso);
// The message when recovery file `archivo` is not opened (`eliminar`: not
// deleted) because `estorbo` stands under its lock's name.
QString textoCopiaSinBloqueo(const QString &archivo, const QString &estorbo, bool eliminar);
// What a take-up says when recovery file `archivo` does not go on under its
// name, `motivo` saying why (motivoYaGuardado(), motivoEnOtroPrograma()...):
// what it holds is a new entry, and the file stays as it is.
QString textoEntradaPropia(const QString &archivo, const QString &motivo);
// Why: its entry was stored already, as document `noDocumento` of history
// `noHistoria`.
QString motivoYaGuardado(const QString &noHistoria, int noDocumento);
// Why: another running program, of process number `proceso` (-1 unknown),
// has it open.
QString motivoEnOtroPrograma(qint64 proceso);
// Holds the copies of `base` (the name of recovery file `archivo`) for
// `ventana` against other windows and programs. "" when held, and for a
// take-up (not `eliminar`) also when another running program holds them,
// `otro` then its process number (-1 unknown; 0 when none does); otherwise
// why they are not held, in the words of a take-up or of "Eliminar".
QString reservarCopias(QWidget *ventana, const QString &archivo, const QString &base, bool eliminar,
                       qint64 *otro);
// The message when recovery file `archivo` is not taken up because the store
// cannot be asked (`motivo`, the store's own words): nothing changed.
QString textoTomaSinAlmacen(const QString &archivo, const QString &motivo);
// What a take-up on a backup copy says: the window's entry is one of its own,
// and recovery file `archivo` stays as it is.
QString textoTomaEnRespaldo(const QString &archivo);
// The message when a recovery file cannot be read, and why.
QString textoRecuperadoIlegible(const QString &archivo, const QString &motivo);
// What every message about text a take-up could not place ends with: the
// rest is a new entry, and the file at `ruta` that holds it stays as it is.
QString textoCopiaConservada(const QString &ruta);
// The one message for the prescriptions of the file at `ruta` past what an
// entry holds.
QString textoPrescripcionesFuera(int fuera, const QString &ruta);

// A value of a recovery file that the entry could not take: the structure of
// its record and its field line.
struct ValorSinLugar {
    QString estructura;
    CampoRecuperacion campo;
};
// The one message for the values of a file that the entry could not take,
// which stay in the file at `ruta`, for an entry of structure `estructura`:
// each value's field and the start of its text. `detalle` receives their
// whole texts, for the user to copy.
QString textoValoresSinLugar(const QVector<ValorSinLugar> &valores, const QString &estructura,
                             const QString &ruta, QString *detalle);
// The same for `cantidad` prescription texts too long for a prescription.
QString textoPrescripcionesDeMas(int cantidad, const QString &ruta);
// The same for `cantidad` pictures whose files are there but could not be
// shown (each one was named with its reason when it was refused).
QString textoImagenesNoTomadas(int cantidad, const QString &ruta);

// Takes the recovery file `archivo` (a name in the recovery folder) up again
// in `w` as a new entry of today's sign-in and account: patient panel, the
// main document with the file's field values by name, its prescriptions and
// pictures; then the entry is marked changed and its timer runs. The window
// goes on under the file's name, with the entry the file names, only when
// every value it holds was placed on the page, the file is the one text file
// under its name, its entry is not stored already, and no other program or
// window has that entry open; its copies then write over the file, and go
// with the window's. Otherwise the window's entry is one of its own, under a
// name of its own, the user is told why, and the file stays as it is, a row
// of the pending window until the person deletes it there; so it is too on
// a backup copy. Another window of this program with the file's name open,
// something that is no file under its lock's name, the store not answering,
// the patient not in the store, a file that cannot be read or whose records
// would build more than kCamposToma fields: the user is told why (over
// `avisos` when given), nothing of `w` or of the file changes, and the
// result is false.
bool tomarRecuperacion(APLwDocumentos &w, const QString &paciente, const QString &noHistoria,
                       const QString &estructura, const QString &titulo, const QString &archivo,
                       QWidget *avisos = nullptr);

// Fills the patient panel of `w` from the patient's row, with the photo its
// `Imagen` names in the Archivo folder; false when that photo cannot be read
// (the panel then has no photo section).
bool llenarPanelPaciente(APLwDocumentos &w, const FichaPaciente &ficha);

} // namespace editor
