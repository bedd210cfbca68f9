#include "core/SesionPrueba.h"

#include "core/Servicios.h"
#include "core/Textos.h"
#include "fixtures/CajasReales.h"
#include "fixtures/Controles.h"
#include "fixtures/EntradaPrograma.h"
#include "fixtures/ManosPrincipal.h"
#include "fixtures/PacientesClinica.h"
#include "fixtures/SolicitudesTurnexa.h"
#include "mainwindow/APLwAPP.h"
#include "patients/ConstantesPAC.h"
#include "patients/FormularioPAC.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlRecord>

using P = SesionPrueba;
using manos::clicFila;
using manos::primerasLineas;

namespace
{

using Paciente = PacienteClinica;

// Two patients who each have stored entries, one without history number and
// one the tests create.
const Paciente kAna{"H1", "Ana María Ruiz", "51000111", {"Consulta Ana 2", "Consulta Ana 1"}, {}};
const Paciente kPedro{"H2",
                      "Pedro Gómez Díaz",
                      "79000222",
                      {"Control Pedro 3", "Control Pedro 2", "Control Pedro 1"},
                      {}};
const Paciente kLuis{"", "Luis Sin Historia", "11000333", {}, {}};
const Paciente kCarlos{"H9", "Carlos Nuevo", "99000999", {}, {}};

} // namespace

// Whatever road makes a patient current, the patient on screen owns the
// documents on screen: the header, the side bar, the documents list and the
// buttons that act on them belong to the patient shown. Each road is driven as
// a person would on the main window the sign-in opens, starting with another
// patient open and straight after signing in.
class TstPacienteMostrado : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m;
    std::unique_ptr<QTemporaryDir> m_copias;
    mainwindow::APLwAPP *m_w = nullptr;

    bool ejecutar(const QString &sql, const QVariantList &valores)
    {
        const data::ResultadoBd r = data::Bd::ejecutar(m->clinica.cadenaDatos(), sql, valores);
        if (!r.ok)
            qWarning() << r.error.descripcion;
        return r.ok;
    }

    bool agregar(const Paciente &p, const QString &primerNombre, const QString &otrosNombres,
                 const QString &primerApellido, const QString &otrosApellidos)
    {
        return guardarPaciente(m->clinica, p,
                               {primerNombre, otrosNombres, primerApellido, otrosApellidos});
    }

    // ------------------------------------------------------------ the user's hands

    manos::Principal mano() const { return manos::Principal(m_w); }
    template <typename T = QWidget> T *c(const QString &nombre) const
    {
        return mano().c<T>(nombre);
    }
    void clic(const QString &nombre) { mano().clic(nombre); }
    void escribir(const QString &nombre, const QString &texto) { mano().escribir(nombre, texto); }
    void tab() { mano().tab(); }
    void buscar(const QString &texto, const QString &fila) { mano().buscar(texto, fila); }
    void abrir(const Paciente &p) { mano().abrir(p.nombre); }
    void ver(int modulo) { mano().ver(modulo); }

    void responder(ui::Respuesta r) { m->plataforma().respuestas.enqueue(r); }

    // ------------------------------------------------------------ signing in

    bool ventanaPrincipal()
    {
        m_w = qobject_cast<mainwindow::APLwAPP *>(P::principalActiva());
        return m_w;
    }

    bool entrar(const QString &lineaComando = QString())
    {
        core::ZUVwIniciarSesion *inicio = m->iniciar(lineaComando);
        P::entrar(inicio, "Ana Pérez", "CLAVE");
        return ventanaPrincipal();
    }

    bool entrarEnRespaldo()
    {
        const QString ruta = m_copias->filePath("copia.zuvdb");
        if (!m->clinica.crearRespaldo(ruta))
            return false;
        core::ZUVwIniciarSesion *inicio = m->iniciar("LC_T1");
        m->elegirRespaldo(inicio, ruta);
        P::hijo<QPushButton>(inicio, "mAccesoR_BotonContinuar")->click();
        P::entrar(inicio, "Ana Pérez", "CLAVE");
        return ventanaPrincipal() && data::sesion().ZUVGLvSesionModo == 1;
    }

    // ------------------------------------------------------------ what must show

    // Everything that names a patient or lists documents shows `p`.
    void muestra(const Paciente &p)
    {
        const data::Sesion &s = data::sesion();
        QCOMPARE(s.ZUVGLvPacienteNombre, p.nombre);
        QCOMPARE(s.ZUVGLvPacienteNoHistoria, p.historia);
        QCOMPARE(c<QPushButton>("BarraMenuBuscarBTN")->text(), p.nombre);
        QCOMPARE(c<QLineEdit>("ModuloPAC_PacienteNombre")->text(), p.nombre.toUpper());
        QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(1)")->text(), p.historia);
        QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(2)")->text(), p.documento);

        // The session's list, the side bar's five and the documents grid.
        QStringList lista;
        for (const QStringList &fila : s.ZUVGLvDocumentosLista)
            lista << fila.value(0).split(QRegularExpression("\r?\n")).first();
        QCOMPARE(lista, p.entradas);
        auto *barra = c<QTableWidget>("ModuloPACBarraL_LST");
        QCOMPARE(primerasLineas(barra), p.entradas.mid(0, 5));
        QCOMPARE(barra->isHidden(), p.entradas.isEmpty());
        QCOMPARE(primerasLineas(c<QTableWidget>("ModuloDOCBarraL_LST")), p.entradas);
        const bool conHistoria = !p.historia.isEmpty();
        QCOMPARE(c<QLabel>("ModuloPACBarraL_LBL(3)")->text(),
                 !conHistoria           ? QString()
                 : p.entradas.isEmpty() ? QString("Sin documentos")
                                        : QString("%1 documentos").arg(p.entradas.size()));
        QCOMPARE(c<QLabel>("ModuloPACBarraL_LSTestado")->text(),
                 !conHistoria           ? QString("DOCUMENTOS")
                 : p.entradas.isEmpty() ? QString("SIN DOCUMENTOS")
                                        : QString("DOCUMENTOS"));

        // The buttons that act on them; a new entry needs a history number
        // (on a backup copy the right the account had before it was opened).
        const bool crea =
            conHistoria &&
            (s.ZUVGLvPermisoDocumentosClinicosCrear ||
             (s.ZUVGLvPermisoDocumentosClinicosCrearRespaldo && s.ZUVGLvSesionModo == 1));
        QCOMPARE(c("ModuloPACBarraL_BTNagregarDoc")->isEnabled(), crea);
        QCOMPARE(c("ModuloDOC_BRRBTN(1)")->isEnabled(), crea);
        // (A backup copy prints nothing.)
        QCOMPARE(c("ModuloDOCBarraL_BTNdocsImp")->isEnabled(),
                 !p.entradas.isEmpty() && s.ZUVGLvSesionModo != 1);
        QCOMPARE(c("ModuloDOCBarraL_BTNdocsImgs")->isEnabled(), !p.entradas.isEmpty());
        QCOMPARE(c("BarraMenuBuscarBTN")->isEnabled(), true);
        QCOMPARE(c("BarraMenuVer(1)")->isEnabled(), true);

        // Choosing the first row of the documents list shows that patient's entry.
        if (!p.entradas.isEmpty()) {
            ver(2);
            clicFila(c<QTableWidget>("ModuloDOCBarraL_LST"), 0);
            QCOMPARE(s.ZUVGLvDocMostradoPacienteNoHistoria, p.historia);
            QCOMPARE(s.ZUVGLvDocMostradoNo, p.entradas.size()); // the newest
            ver(1);
        }
    }

    // The state without a patient: nothing of anyone's is left.
    void muestraNinguno()
    {
        const data::Sesion &s = data::sesion();
        QVERIFY(s.ZUVGLvPacienteNombre.isEmpty());
        QVERIFY(s.ZUVGLvDocumentosLista.isEmpty());
        QCOMPARE(c<QPushButton>("BarraMenuBuscarBTN")->text(), QString("BUSCAR PACIENTE"));
        QVERIFY(c<QLineEdit>("ModuloPAC_Form_ItemText(1)")->text().isEmpty());
        QCOMPARE(c<QTableWidget>("ModuloPACBarraL_LST")->rowCount(), 0);
        QCOMPARE(c<QTableWidget>("ModuloDOCBarraL_LST")->rowCount(), 0);
        for (const char *boton : {"ModuloPACBarraL_BTNagregarDoc", "ModuloDOC_BRRBTN(1)",
                                  "ModuloDOCBarraL_BTNdocsImp", "ModuloDOCBarraL_BTNdocsImgs"})
            QVERIFY2(!c(boton)->isEnabled(), boton);
    }

    // A new patient being typed: its empty form is on screen, and nothing
    // of the patient open before is offered to act on.
    void muestraNuevo()
    {
        QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosProceso(), 1);
        QCOMPARE(data::sesion().ZUVGLvModuloVisible, 1);
        QVERIFY(c("ModuloPAC_Form_ItemText(1)")->isVisible());
        QVERIFY(c<QLineEdit>("ModuloPAC_Form_ItemText(1)")->text().isEmpty());
        QVERIFY(!c("ModuloDOCBarraL_LST")->isVisible());
        QVERIFY(!c("ModuloPACBarraL_LST")->isVisible());
        QVERIFY(!c("ModuloPACBarraL_BTNagregarDoc")->isEnabled());
        QVERIFY(!c("BarraMenuVer(1)")->isEnabled());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m = std::make_unique<SesionPrueba>();
        QVERIFY(m->ok);
        QCOMPARE(entrada_programa::crearEvolucion(m->clinica), QString());
        // The basic patient form: history and document numbers, first name and surname.
        QVERIFY(ejecutar("UPDATE OpcionesKX SET PacientesInfoBasica = ?", {true}));
        QVERIFY(agregar(kAna, "Ana", "María", "Ruiz", ""));
        QVERIFY(agregar(kPedro, "Pedro", "", "Gómez", "Díaz"));
        QVERIFY(agregar(kLuis, "Luis", "", "Sin", "Historia"));
        QVERIFY(m->clinica.guardarCopia());
    }

    void init()
    {
        m->reiniciar();
        m_copias = std::make_unique<QTemporaryDir>();
        m_w = nullptr;
    }

    void cleanup() { m->limpiar(); }

    void cleanupTestCase() { m.reset(); }

    // An item refused on leaving it for "Guardar" is said once: the click
    // stores nothing and does not go on to check the form; the item keeps
    // the focus. An item the check takes lets the click store the patient.
    void guardarConItemRechazado_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("Clinara No. con barra")
            << 1 << "H/9"
            << "¡Upps lo siento!, el 'Clinara No.' no puede contener";
        QTest::newRow("Clinara No. de otro paciente, No")
            << 1 << kAna.historia << "¡Upps lo siento!, no te puedo dejar seguir";
        QTest::newRow("Clinara No. libre") << 1 << "H10" << QString();
    }

    void guardarConItemRechazado()
    {
        QFETCH(int, item);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QVERIFY(entrar());
        clic("ModuloPAC_BRRBTN(1)");
        escribir("ModuloPAC_Form_ItemText(1)", kCarlos.historia);
        escribir("ModuloPAC_Form_ItemText(2)", kCarlos.documento);
        escribir("ModuloPAC_Form_ItemText(3)", "Carlos");
        escribir("ModuloPAC_Form_ItemText(4)", "");
        escribir("ModuloPAC_Form_ItemText(5)", "Nuevo");
        escribir("ModuloPAC_Form_ItemText(7)", "");
        const QString nombre = QString("ModuloPAC_Form_ItemText(%1)").arg(item);
        escribir(nombre, texto);
        m->plataforma().mensajes.clear();
        responder(ui::Respuesta::No);
        clic("ModuloPAC_BRRBTN_G");
        QTest::qWait(50);
        const data::ResultadoBd guardados =
            data::Bd::consultar(m->clinica.cadenaDatos(), "SELECT NoHistoria FROM Pacientes", {});
        QVERIFY(guardados.ok);
        QStringList historias;
        for (const QSqlRecord &r : guardados.filas)
            historias << r.value(0).toString();
        historias.sort();
        if (mensaje.isEmpty()) {
            QVERIFY2(m->plataforma().textos().isEmpty(),
                     qPrintable(m->plataforma().textos().join('|')));
            QVERIFY(historias.contains(texto));
            return;
        }
        const QStringList textos = m->plataforma().textos();
        QCOMPARE(textos.size(), 1);
        QVERIFY2(textos.first().startsWith(mensaje), qPrintable(textos.first()));
        QCOMPARE(historias, (QStringList{"", kAna.historia, kPedro.historia}));
        QTRY_VERIFY(c(nombre)->hasFocus());
    }

    // "Guardar" refused by an item out of sight: the page brings the first
    // marked item, in the page's order, into view and gives it the focus.
    void guardarMuestraElPrimerMarcado_data()
    {
        QTest::addColumn<QString>("vacios"); // text items left empty, by number
        QTest::addColumn<QString>("correo");
        QTest::addColumn<bool>("abajo"); // the page scrolled to its foot first
        QTest::addColumn<int>("primero");
        QTest::newRow("primer nombre, página abajo") << "3" << QString() << true << 3;
        QTest::newRow("Clinara No. y primer apellido, página abajo")
            << "1 5" << QString() << true << 1;
        QTest::newRow("correo sin arroba, página arriba") << ""
                                                          << "ana.gomez" << false << 12;
        QTest::newRow("primer nombre, a la vista") << "3" << QString() << false << 3;
    }
    void guardarMuestraElPrimerMarcado()
    {
        QFETCH(QString, vacios);
        QFETCH(QString, correo);
        QFETCH(bool, abajo);
        QFETCH(int, primero);
        QVERIFY(entrar());
        clic("ModuloPAC_BRRBTN(1)");
        // The bar moved as a person drags it: each item is typed in sight.
        auto *barra = c<QScrollBar>("ModuloPAC_FRMscroll");
        QVERIFY(barra && barra->isVisible());
        const QWidget *marco = c("ModuloPAC_FRM");
        const auto aLaVista = [marco](const QWidget *item) {
            return marco->rect().contains(QRect(item->mapTo(marco, QPoint(0, 0)), item->size()));
        };
        for (int v = barra->minimum();
             v <= barra->maximum() && !aLaVista(c("ModuloPAC_Form_ItemText(12)")); ++v)
            barra->setValue(v);
        escribir("ModuloPAC_Form_ItemText(12)", correo);
        barra->setValue(barra->minimum());
        escribir("ModuloPAC_Form_ItemText(7)", "");
        const QStringList valores = {kCarlos.historia, kCarlos.documento, "Carlos", "", "Nuevo"};
        for (int n = 1; n <= 5; ++n)
            escribir(QString("ModuloPAC_Form_ItemText(%1)").arg(n),
                     vacios.split(' ').contains(QString::number(n)) ? QString()
                                                                    : valores.at(n - 1));
        barra->setValue(abajo ? barra->maximum() : barra->minimum());
        const auto pacientes = [this] {
            return data::Bd::consultar(m->clinica.cadenaDatos(), "SELECT NoHistoria FROM Pacientes",
                                       {})
                .filas.size();
        };
        const qsizetype antes = pacientes();
        m->plataforma().mensajes.clear();
        clic("ModuloPAC_BRRBTN_G");
        QVERIFY(m->plataforma().textos().isEmpty());
        QCOMPARE(pacientes(), antes);
        QWidget *item = c(QString("ModuloPAC_Form_ItemText(%1)").arg(primero));
        QTRY_VERIFY(item->hasFocus());
        const QRect enMarco(item->mapTo(marco, QPoint(0, 0)), item->size());
        QVERIFY2(aLaVista(item), qPrintable(QString("el ítem en %1,%2 %3×%4; el marco %5×%6")
                                                .arg(enMarco.x())
                                                .arg(enMarco.y())
                                                .arg(enMarco.width())
                                                .arg(enMarco.height())
                                                .arg(marco->width())
                                                .arg(marco->height())));
        // The form given up, as a person leaves it: the next test meets none.
        responder(ui::Respuesta::No);
        clic("ModuloPAC_BRRBTN_C");
    }

    // A new patient stored with a key another patient holds: the save's own
    // check offers that patient, and "Sí" shows him as he is stored, with no
    // item marked and no second word about the save it stopped; on the road
    // of "¿desea guardarlos?" too. "No" keeps the new patient's form with the
    // item marked.
    void ofertaAlGuardarSeDiceUnaVez_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("alCancelar");
        QTest::addColumn<bool>("acepta");
        for (const char *clave : {"Clinara No.", "Documento No.", "nombre"})
            for (const bool alCancelar : {false, true})
                for (const bool acepta : {true, false})
                    QTest::addRow("%s, %s, %s", clave, alCancelar ? "al cancelar" : "Guardar",
                                  acepta ? "Sí" : "No")
                        << QString(clave) << alCancelar << acepta;
    }

    void ofertaAlGuardarSeDiceUnaVez()
    {
        QFETCH(QString, clave);
        QFETCH(bool, alCancelar);
        QFETCH(bool, acepta);
        QVERIFY(entrar());
        clic("ModuloPAC_BRRBTN(1)");
        const bool nombre = clave == "nombre";
        escribir("ModuloPAC_Form_ItemText(3)", nombre ? "Ana" : "Carlos");
        escribir("ModuloPAC_Form_ItemText(4)", nombre ? "María" : "");
        escribir("ModuloPAC_Form_ItemText(5)", nombre ? "Ruiz" : "Nuevo");
        escribir("ModuloPAC_Form_ItemText(7)", "");
        // The key another patient holds is typed last: the focus stays in
        // it, so only the save's check judges it.
        if (clave == "Clinara No.") {
            escribir("ModuloPAC_Form_ItemText(2)", kCarlos.documento);
            escribir("ModuloPAC_Form_ItemText(1)", kAna.historia);
        } else {
            escribir("ModuloPAC_Form_ItemText(1)", kCarlos.historia);
            escribir("ModuloPAC_Form_ItemText(2)", nombre ? kCarlos.documento : kAna.documento);
        }
        if (QTest::currentTestFailed())
            return;
        m->plataforma().mensajes.clear();
        if (alCancelar)
            responder(ui::Respuesta::Si);
        responder(acepta ? ui::Respuesta::Si : ui::Respuesta::No);
        clic(alCancelar ? "ModuloPAC_BRRBTN_C" : "ModuloPAC_BRRBTN_G");
        QVERIFY(m->plataforma().respuestas.isEmpty());
        QStringList dichos = m->plataforma().textos();
        if (alCancelar && !dichos.isEmpty())
            dichos.removeFirst(); // "¿desea guardarlos?"
        if (!acepta) {
            // Refused by the user's own answer: the form stays, marked.
            QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosProceso(), 1);
            QCOMPARE(dichos.first(), QString::fromUtf8(core::kYaExiste));
            const QString borde = nombre                   ? "ModuloPAC_PacienteNombre"
                                  : clave == "Clinara No." ? "ModuloPAC_Form_ItemBorde(1)"
                                                           : "ModuloPAC_Form_ItemBorde(2)";
            QCOMPARE(patients::FormularioPAC::color(c(borde)),
                     ui::ColorVB(patients::colores::kMarcaError));
            // Left without storing it.
            responder(ui::Respuesta::No);
            clic("ModuloPAC_BRRBTN_C");
            QVERIFY(m->plataforma().respuestas.isEmpty());
            return;
        }
        QCOMPARE(dichos, QStringList{QString::fromUtf8(core::kYaExiste)});
        muestra(kAna);
        // Nothing of the refused form is marked on him.
        for (QFrame *b : m_w->findChildren<QFrame *>())
            if (b->objectName().startsWith("ModuloPAC_Form_ItemBorde") ||
                b->objectName().startsWith("ModuloPAC_Form_ItemListBorde"))
                QVERIFY2(patients::FormularioPAC::color(b) !=
                             ui::ColorVB(patients::colores::kMarcaError),
                         qPrintable(b->objectName()));
        QVERIFY(patients::FormularioPAC::color(c("ModuloPAC_PacienteNombre")) !=
                ui::ColorVB(patients::colores::kMarcaError));
        QVERIFY(!core::moduloPacientes().ZUVPACvFormDatosCambios());
    }

    // One refusal at a time, on the patient form: the Clinara No. and the
    // Documento No. are each judged on leaving. Another workstation stores a
    // patient with both numbers typed here: the Documento No.'s offer,
    // answered No, gave the focus back to it and took it from the Clinara
    // No. the user clicked, whose own offer took it back in turn, without
    // end. One refusal at a time: one offer, the focus back where it was.
    void itemsConDosRechazos()
    {
        QVERIFY(entrar());
        clic("ModuloPAC_BRRBTN(1)");
        escribir("ModuloPAC_Form_ItemText(1)", "H20");
        escribir("ModuloPAC_Form_ItemText(2)", "20000");
        auto *documento = c<QLineEdit>("ModuloPAC_Form_ItemText(2)");
        QTRY_VERIFY(documento->hasFocus());
        const Paciente otro{"H20", "Otro Paciente", "20000", {}, {}};
        QVERIFY(agregar(otro, "Otro", "", "Paciente", ""));
        m->plataforma().mensajes.clear();
        for (int i = 0; i < 20; ++i)
            responder(ui::Respuesta::No);
        const auto sinRespuestas = qScopeGuard([this] { m->plataforma().respuestas.clear(); });
        CajasReales cajas(m->plataforma());
        clicComoPersona(c("ModuloPAC_Form_ItemText(1)"));
        QTest::qWait(200);
        QVERIFY2(!cajas.sinFin(), "un mensaje tras otro, sin fin");
        QCOMPARE(cajas.mostradas(), 1);
        QTRY_VERIFY(documento->hasFocus());
        QCOMPARE(documento->text(), QString("20000"));
        QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(1)")->text(), QString("H20"));
        // The new patient dropped: the module holds no changes for the next test.
        m->plataforma().respuestas.clear();
        responder(ui::Respuesta::No);
        clic("ModuloPAC_BRRBTN_C");
        QTRY_VERIFY(!core::moduloPacientes().ZUVPACvFormDatosCambios());
    }

    void caminos_data()
    {
        QTest::addColumn<QString>("camino");
        // Patients opened through the search before the road: the last one
        // is the one the road starts from. "A" Ana, "P" Pedro, "L" Luis.
        QTest::addColumn<QString>("abiertos");
        // What must show: the same letters, "C" the new patient, "-" none, "N" a new form.
        QTest::addColumn<QString>("esperado");
        const auto fila = [](const char *camino, const char *abiertos, const char *esperado) {
            QTest::addRow("%s, %s", camino, *abiertos ? abiertos : "recién iniciada")
                << QString(camino) << QString(abiertos) << QString(esperado);
        };
        for (const char *abiertos : {"P", ""}) {
            fila("búsqueda", abiertos, "A");
            fila("solicitud de Turnexa", abiertos, "A");
            fila("oferta por Clinara No.", abiertos, "A");
            fila("oferta por Documento No.", abiertos, "A");
            fila("oferta por nombre", abiertos, "A");
            fila("guardar paciente nuevo", abiertos, "C");
            fila("respaldo y búsqueda", abiertos, "A");
        }
        fila("línea de comandos", "", "A");
        fila("oferta al modificar el Documento No.", "P", "A");
        fila("guardar nombre cambiado", "AP", "P");
        fila("guardar al cancelar un nombre cambiado", "AP", "P");
        fila("guardar número nuevo", "AL", "L");
        fila("eliminar", "AP", "-");
        fila("inicio de la búsqueda", "AP", "-");
        fila("nuevo paciente", "AP", "N");
        fila("nuevo paciente y cancelar", "AP", "P");
        fila("cancelar un cambio sin Clinara No.", "PL", "L");
        fila("crear como nuevo desde documentos", "AP", "N");
        fila("solicitud con un paciente nuevo sin tocar", "P", "A");
    }

    void caminos()
    {
        QFETCH(QString, camino);
        QFETCH(QString, abiertos);
        QFETCH(QString, esperado);

        if (camino == "línea de comandos") {
            QVERIFY(entrar(QString::fromUtf8("LC_T5¶Ana Pérez¶") + kAna.nombre));
            return muestra(kAna);
        }
        QVERIFY(camino == "respaldo y búsqueda" ? entrarEnRespaldo() : entrar());
        for (const QChar letra : abiertos) {
            abrir(letra == 'A' ? kAna : letra == 'P' ? kPedro : kLuis);
            if (QTest::currentTestFailed())
                return;
        }

        if (camino == "búsqueda" || camino == "respaldo y búsqueda") {
            abrir(kAna);
        } else if (camino.startsWith("solicitud")) {
            if (camino == "solicitud con un paciente nuevo sin tocar")
                clic("ModuloPAC_BRRBTN(1)");
            // The request takes the same road on a port of this window's own.
            QVERIFY(turnexa::escucharAparte(*m_w));
            turnexa::pedir(*m_w, kAna.nombre);
            QTRY_COMPARE(data::sesion().ZUVGLvPacienteNombre, kAna.nombre);
        } else if (camino == "oferta por Clinara No.") {
            clic("ModuloPAC_BRRBTN(1)");
            escribir("ModuloPAC_Form_ItemText(1)", kAna.historia);
            responder(ui::Respuesta::Si);
            tab();
        } else if (camino == "oferta por Documento No." ||
                   camino == "oferta al modificar el Documento No.") {
            if (camino == "oferta por Documento No.")
                clic("ModuloPAC_BRRBTN(1)");
            escribir("ModuloPAC_Form_ItemText(2)", kAna.documento);
            responder(ui::Respuesta::Si);
            tab();
        } else if (camino == "oferta por nombre" || camino == "guardar paciente nuevo") {
            const bool nuevo = camino == "guardar paciente nuevo";
            clic("ModuloPAC_BRRBTN(1)");
            escribir("ModuloPAC_Form_ItemText(1)", nuevo ? kCarlos.historia : "H5");
            escribir("ModuloPAC_Form_ItemText(2)", nuevo ? kCarlos.documento : "55000555");
            escribir("ModuloPAC_Form_ItemText(3)", nuevo ? "Carlos" : "Ana");
            escribir("ModuloPAC_Form_ItemText(4)", nuevo ? "" : "María");
            escribir("ModuloPAC_Form_ItemText(5)", nuevo ? "Nuevo" : "Ruiz");
            escribir("ModuloPAC_Form_ItemText(7)", "");
            if (!nuevo)
                responder(ui::Respuesta::Si);
            clic("ModuloPAC_BRRBTN_G");
        } else if (camino == "guardar nombre cambiado") {
            escribir("ModuloPAC_Form_ItemText(3)", "Pablo");
            clic("ModuloPAC_BRRBTN_G");
        } else if (camino == "guardar al cancelar un nombre cambiado") {
            // "¿desea guardarlos?" answered Sí stores it by the save button's road.
            escribir("ModuloPAC_Form_ItemText(3)", "Pablo");
            responder(ui::Respuesta::Si);
            clic("ModuloPAC_BRRBTN_C");
        } else if (camino == "guardar número nuevo") {
            escribir("ModuloPAC_Form_ItemText(1)", "H4");
            escribir("ModuloPAC_Form_ItemText(2)", kLuis.documento);
            clic("ModuloPAC_BRRBTN_G");
        } else if (camino.startsWith("cancelar un cambio")) {
            escribir("ModuloPAC_Form_ItemText(3)", "Luisa");
            responder(ui::Respuesta::No);
            clic("ModuloPAC_BRRBTN_C");
        } else if (camino == "eliminar") {
            responder(ui::Respuesta::Si);
            clic("ModuloPAC_BRRBTN(2)");
        } else if (camino == "inicio de la búsqueda") {
            clic("BarraMenuBuscarBTN");
            clic("BarraMenuBuscar_BTNini");
        } else if (camino.startsWith("nuevo paciente")) {
            clic("ModuloPAC_BRRBTN(1)");
            if (camino == "nuevo paciente y cancelar") {
                escribir("ModuloPAC_Form_ItemText(3)", "Rosa");
                responder(ui::Respuesta::No);
                clic("ModuloPAC_BRRBTN_C");
            }
        } else if (camino == "crear como nuevo desde documentos") {
            ver(2);
            QVERIFY(c("ModuloDOCBarraL_LST")->isVisible());
            buscar("Pedro", "Crear como nuevo paciente...");
        } else {
            QFAIL(qPrintable("camino sin pasos: " + camino));
        }
        if (QTest::currentTestFailed())
            return;
        // Every question the road asked was answered as the test expected.
        QVERIFY(m->plataforma().respuestas.isEmpty());

        if (esperado == "A") {
            muestra(kAna);
        } else if (esperado == "P") {
            Paciente pedro = kPedro;
            if (camino.contains("nombre cambiado"))
                pedro.nombre = "Pablo Gómez Díaz";
            muestra(pedro);
        } else if (esperado == "C") {
            muestra(kCarlos);
        } else if (esperado == "L") {
            Paciente luis = kLuis;
            if (camino == "guardar número nuevo")
                luis.historia = "H4";
            muestra(luis);
        } else if (esperado == "-") {
            muestraNinguno();
        } else {
            muestraNuevo();
        }
    }
};

QTEST_MAIN(TstPacienteMostrado)
#include "tst_pacientemostrado.moc"
