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
// The message when the copies of recovery file `archivo` are held by another
// running program, of process number `proceso` (-1 unknown).
QString textoCopiaEnOtroPrograma(const QString &archivo, qint64 proceso);
// The message when recovery file `archivo` is of an entry another window of
// this program has open; `eliminar`: when "Eliminar" meets it.
QString textoCopiaEnOtraVentana(const QString &archivo, bool eliminar);
// The message when "Eliminar" in the pending window meets recovery file
// `archivo` held by another running program, of process number `proceso`.
QString textoCopiaEnOtroProgramaNoSeElimina(const QString &archivo, qint64 proceso);
// The message when recovery file `archivo` is not opened (`eliminar`: not
// deleted) because `estorbo` stands under its lock's name.
QString textoCopiaSinBloqueo(const QString &archivo, const QString &estorbo, bool eliminar);
// The message when recovery file `archivo` is not taken up because its entry
// was stored already, as document `noDocumento` of history `noHistoria`.
QString textoRecuperadoYaGuardado(const QString &archivo, const QString &noHistoria,
                                  int noDocumento);
// Holds `bases` (the bases of the entry of recovery file `archivo`) for
// `ventana` against other windows and programs, each added to `tomadas` as it
// is taken. "" when all are held; otherwise, at the first that is not, the
// message why (`eliminar`: when "Eliminar" meets it, else a take-up).
QString reservarEntrada(QWidget *ventana, const QString &archivo, const QStringList &bases,
                        bool eliminar, QStringList *tomadas);
// The message when recovery file `archivo` is not taken up because the store
// cannot be asked (`motivo`, the store's own words): nothing changed.
QString textoTomaSinAlmacen(const QString &archivo, const QString &motivo);
// What a take-up on a backup copy says: the window's entry is one of its own,
// and recovery file `archivo` stays as it is.
QString textoTomaEnRespaldo(const QString &archivo);
// The message when a recovery file cannot be read, and why.
QString textoRecuperadoIlegible(const QString &archivo, const QString &motivo);
// What every message about text a take-up could not place ends with: the
// file at `ruta` that holds it is set aside as it is
// (data::Recuperacion::esApartada).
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
// pictures; then the entry is marked changed, its timer runs, and it takes
// the identity the file names (data::Recuperacion::EntradaRecuperacion).
// The window holds every base of the entry's copies against other programs.
// A file written last of its base becomes the window's automatic copy, and
// the older copies of that base go; the window's first copy is written at
// once, naming the entry. A file holding text the entry could not take
// (values whose field is gone or changed, texts too long, prescriptions past
// what an entry holds), and the copies of its base as new as it beside it,
// are set aside as they are (data::Recuperacion::esApartada), and the
// window's copies go under a base of their own: the user is shown those
// values and told where the file is. A copy set aside taken up whole goes
// once the window's first copy is written. Every other copy of the entry then
// names it, so that storing it retires them all. The window's entry is one of
// its own, never joined to the file's, when the file was set aside before,
// and on a backup copy (said then): what is typed there is never retired with
// an entry the working store holds. With any of the entry's copies held by
// another running program (RecuperacionEditor::reservar), the entry stored
// already, the store not answering, without the patient in the store, or
// with a file that cannot be read or whose records would build more than
// kCamposToma fields, the user is told why (over `avisos` when given),
// nothing of `w` or of the file changes (the copies of an entry stored
// already go), and the result is false.
bool tomarRecuperacion(APLwDocumentos &w, const QString &paciente, const QString &noHistoria,
                       const QString &estructura, const QString &titulo, const QString &archivo,
                       QWidget *avisos = nullptr);

// Fills the patient panel of `w` from the patient's row, with the photo its
// `Imagen` names in the Archivo folder; false when that photo cannot be read
// (the panel then has no photo section).
bool llenarPanelPaciente(APLwDocumentos &w, const FichaPaciente &ficha);

} // namespace editor
