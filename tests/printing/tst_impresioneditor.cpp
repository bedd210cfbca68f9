/*
 * Prints a hand-built record-entry document with its patient panel, then checks the outcome as PDF
 * text or as controls of the loaded report. The clinic fixture is built once and shared, while the
 * session is refilled before each test and the report is closed after it. Problems reported along
 * the way are read from the lines SE.log gained during the test.
 */
#include "data/Sesion.h"
#include "engine/APLwSysRep.h"
#include "engine/EntornoDatos.h"
#include "engine/Instancias.h"
#include "fixtures/ClinicaPrueba.h"
#include "printing/ImpresionEditor.h"
#include "printing/ImpresorasPrueba.h"
#include "printing/LectorPdf.h"
#include "printing/SalidaPrueba.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace printing;

// The record-entry window's document printed from the values it holds.
class TstImpresionEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Size of SE.log when the current test began. init() takes it and registro() reads from there,
    // so lines left by earlier tests do not count.
    qint64 m_tamRegistro = 0;

    // Only the labels the tests need are filled, by index. The birth date is a parameter so that
    // fechasDeNacimiento() can vary it alone.
    static PanelPacienteImpreso panel(const QString &nacimiento = "14/07/1980")
    {
        PanelPacienteImpreso p;
        p.titulo = "Paciente Ejemplo";
        p.etiquetas[1] = "1234";
        p.etiquetas[2] = "Cédula de ciudadanía";
        p.etiquetas[3] = "900100";
        p.etiquetas[4] = "Femenino";
        p.etiquetas[8] = "Salud Total";
        p.nacimiento = nacimiento;
        p.correo = "p@x.co";
        // One string carries three numbers split by "¶"; vistaPrevia() finds them apart in
        // Telefono, TelefonoO and TelefonoM.
        p.telefonos = "555¶666¶777";
        return p;
    }

    // The page of an entry as the read-only view places it: the date stamp
    // after a store, a text and a separator.
    static DocumentoEditor documento()
    {
        DocumentoEditor d;
        d.titulo = "Evolución médica";
        // Differs on purpose from the day in the stamp's text below, so a check can tell which of
        // the two reached the page.
        d.fecha = QDate(2024, 3, 15);
        d.autor = "Dra Ruiz";
        d.paciente = "Paciente Ejemplo";
        d.firmaLinea1 = "Dra. Ruiz Gómez";
        d.firmaLinea2 = "Registro médico 4455";
        ElementoDocumento sello = elementoFecha();
        sello.Objeto = "ETFCH";
        sello.texto = "Viernes 11/DIC/2026, 8:49:08 AM";
        ElementoDocumento motivo;
        motivo.Campo = "motivo";
        motivo.Titulo = "Motivo de consulta";
        motivo.Objeto = "TXTCT";
        // Positions are in twips, 567 to the centimetre: 1 cm from the left, 2 cm down, 8 cm wide.
        // The title ends at 1434, the separator runs from 1449 to 1464 and the value box starts at
        // 1494, so nothing overlaps.
        motivo.titulo = QRect(567, 1134, 4535, 300);
        motivo.separador = QRect(567, 1449, 4535, 15);
        motivo.caja = QRect(567, 1494, 4535, 400);
        motivo.cajaValor = true;
        motivo.texto = "Dolor de cabeza";
        ElementoDocumento sep;
        sep.Campo = "sep";
        sep.Titulo = "Separador";
        sep.Objeto = "TTSEP";
        sep.titulo = QRect(567, 2268, 4535, 300);
        sep.separador = QRect(567, 2583, 4535, 283);
        // The place in this list numbers the controls: the stamp becomes Texto0 and the separator,
        // third, becomes Linea2.
        d.elementos = {sello, motivo, sep};
        return d;
    }

    QList<QStringList> registro() const
    {
        return lineasRegistro(m_clinica->programa() + "SE.log", m_tamRegistro);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        engine::APLrepEntornoDatos::instancia().fijarConexion(m_clinica->cadenaDatos());
    }

    void init()
    {
        // The reset must come before the assignments, which it would otherwise undo. It also
        // brings back the permission that sinPermisoNada() takes away.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Dra Ruiz";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
        s.ZUVGLvPacientesFormatoEdad = "Años";
        s.ZUVGLvSesionFecha = QDate(2024, 3, 20);
        m_tamRegistro = QFileInfo(m_clinica->programa() + "SE.log").size();
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
    }

    // Runs after a failed test too. sinPermisoNada() needs it, since a preview left open by an
    // earlier test would break its last check.
    void cleanup() { engine::proReporteCerrar(); }

    void impresoEnLaImpresoraActual()
    {
        QTemporaryDir trabajos;
        // Declared after the folder, so it is destroyed first, while the folder still exists.
        ImpresorasPrueba impresoras(trabajos.path());
        const engine::ResultadoMarco r =
            imprimirDocumentoEditor(false, false, documento(), panel(), nullptr);
        QCOMPARE(r.desenlace, engine::Desenlace::Impreso);
        const QString texto = textoPdf(impresoras.pdf("A"));
        for (const char *t : {"Evolución médica", "Paciente Ejemplo", "1234", "Motivo de consulta",
                              "Dolor de cabeza", "Viernes 11/DIC/2026, 8:49:08 AM", "15/03/2024",
                              "Dra Ruiz", "Dra. Ruiz Gómez", "Registro médico 4455", "Salud Total"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
        QVERIFY(registro().isEmpty());
    }

    // The preview is still open when the call returns, so the report can be read as loaded
    // instance 31.
    void vistaPrevia()
    {
        imprimirDocumentoEditor(true, false, documento(), panel(), nullptr);
        engine::Informe *inf = engine::instanciaCargada(31);
        QVERIFY(inf && engine::APLwSysRep::abierta());
        QCOMPARE(inf->caption(), QString("Paciente Ejemplo - 20240315 - Evolución médica"));
        QCOMPARE(inf->control(3, "Texto0")->caption, QString("Viernes 11/DIC/2026, 8:49:08 AM"));
        QCOMPARE(inf->control(3, "Linea2")->height, 283);
        QCOMPARE(inf->control(1, "Telefono")->caption, QString("555"));
        QCOMPARE(inf->control(1, "TelefonoO")->caption, QString("666"));
        QCOMPARE(inf->control(1, "TelefonoM")->caption, QString("777"));
        QCOMPARE(inf->control(1, "Correo")->caption, QString("p@x.co"));
        QCOMPARE(inf->control(1, "FechaNacimiento")->caption, QString("14/07/1980"));
        QVERIFY(!inf->control(1, "Edad")->caption.isEmpty());
        QCOMPARE(inf->control(5, "Fecha")->caption, QString("15/03/2024"));
    }

    // An untouched mask and an empty text both mean "no date" and log nothing. 31/02/1990 has the
    // shape of a date but is no calendar day, so it logs one line.
    void fechasDeNacimiento_data()
    {
        QTest::addColumn<QString>("nacimiento");
        QTest::addColumn<int>("informes");
        QTest::newRow("máscara vacía") << "dd/mm/aaaa" << 0;
        QTest::newRow("vacía") << "" << 0;
        QTest::newRow("no es fecha") << "31/02/1990" << 1;
    }

    void fechasDeNacimiento()
    {
        QFETCH(QString, nacimiento);
        QFETCH(int, informes);
        imprimirDocumentoEditor(true, false, documento(), panel(nacimiento), nullptr);
        engine::Informe *inf = engine::instanciaCargada(31);
        // The preview must open in all three cases: a bad birth date does not stop the document.
        QVERIFY(inf);
        const QList<QStringList> lineas = registro();
        QCOMPARE(lineas.size(), informes);
        if (informes) {
            QCOMPARE(lineas.at(0).at(3), QString("APLwDocumentos"));
            QCOMPARE(lineas.at(0).at(4), QString("proGeneral_Documento_Imprimir"));
            QCOMPARE(lineas.at(0).at(6), QString());
        } else {
            QCOMPARE(inf->control(1, "FechaNacimiento")->caption, QString());
            QCOMPARE(inf->control(1, "Edad")->caption, QString());
        }
    }

    void sinPermisoNada()
    {
        data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir = false;
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        imprimirDocumentoEditor(false, false, documento(), panel(), nullptr);
        imprimirDocumentoEditor(true, false, documento(), panel(), nullptr);
        QVERIFY(impresoras.trabajos.isEmpty());
        QVERIFY(!engine::APLwSysRep::abierta());
    }
};

QTEST_MAIN(TstImpresionEditor)
#include "tst_impresioneditor.moc"
