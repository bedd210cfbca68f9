/*
 * Checks how confirmarSalidaConCambios turns the user's answer and the outcome of the save into a
 * decision to leave or stay. PlataformaPrueba takes the place of the message boxes: it hands out
 * answers queued beforehand and records the messages shown, so answers must be queued before the
 * call. The save and discard callbacks count their calls or show boxes of their own, which tells
 * whether the general failure text should follow.
 */
#include "core/PreguntaCambios.h"
#include "core/Textos.h"
#include "fixtures/PlataformaPrueba.h"
#include "ui/Mensajes.h"

#include <QTest>

// Qt Test can keep these enum types in data columns only once they are declared as metatypes.
Q_DECLARE_METATYPE(ui::Respuesta)
Q_DECLARE_METATYPE(core::ResultadoGuardar)

// The question every record window asks before it leaves unsaved changes:
// what each answer does, and what the user is told when the save fails.
class TstPreguntaCambios : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void respuestas_data()
    {
        QTest::addColumn<ui::Respuesta>("respuesta");
        QTest::addColumn<core::ResultadoGuardar>("resultado");
        QTest::addColumn<bool>("sigue");
        QTest::addColumn<int>("guardados");
        QTest::addColumn<int>("descartes");
        QTest::addColumn<bool>("avisaNoGuardo");
        using R = core::ResultadoGuardar;
        // After a yes the save result decides: saved leaves, not saved stays and tells the user,
        // stopped stays without a message.
        QTest::newRow("sí, guardado")
            << ui::Respuesta::Si << R::Guardado << true << 1 << 0 << false;
        QTest::newRow("sí, falló") << ui::Respuesta::Si << R::NoGuardado << false << 1 << 0 << true;
        QTest::newRow("sí, detenido")
            << ui::Respuesta::Si << R::Detenido << false << 1 << 0 << false;
        // For no and cancel the result column has no effect, because the save is never called. No
        // discards once and leaves; cancel touches nothing and stays.
        QTest::newRow("no") << ui::Respuesta::No << R::Guardado << true << 0 << 1 << false;
        QTest::newRow("cancelar") << ui::Respuesta::Cancelar << R::Guardado << false << 0 << 0
                                  << false;
    }

    void respuestas()
    {
        QFETCH(ui::Respuesta, respuesta);
        QFETCH(core::ResultadoGuardar, resultado);
        QFETCH(bool, sigue);
        QFETCH(int, guardados);
        QFETCH(int, descartes);
        QFETCH(bool, avisaNoGuardo);
        PlataformaPrueba plataforma;
        plataforma.respuestas.enqueue(respuesta);
        int g = 0;
        int d = 0;
        const bool r = core::confirmarSalidaConCambios(
            nullptr,
            [&] {
                ++g;
                return resultado;
            },
            [&] { ++d; });
        QCOMPARE(r, sigue);
        QCOMPARE(g, guardados);
        QCOMPARE(d, descartes);
        // Guards the calls to first() and last() below, which need a list that is not empty.
        QVERIFY(!plataforma.mensajes.isEmpty());
        const ui::Mensaje &pregunta = plataforma.mensajes.first().mensaje;
        QCOMPARE(pregunta.texto, QString::fromUtf8(core::kCambiosSinGuardar));
        QCOMPARE(pregunta.botones, ui::BotonesMensaje::SiNoCancelar);
        QCOMPARE(pregunta.icono, ui::IconoMensaje::Exclamacion);
        // The question is always the first message; a second one, the failure text, is expected
        // only when the save reports NoGuardado without having shown a box.
        QCOMPARE(plataforma.mensajes.size(), avisaNoGuardo ? 2 : 1);
        if (avisaNoGuardo) {
            QCOMPARE(plataforma.mensajes.last().mensaje.texto,
                     QString::fromUtf8(core::kNoSeGuardo));
            QCOMPARE(plataforma.mensajes.last().mensaje.icono, ui::IconoMensaje::Critico);
        }
    }

    // A save that stopped with a box of its own (its reason, or a question
    // of its own the user declined) has said why: no failure text follows.
    void guardadoQueDijoPorQue_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("su motivo") << "informar";
        QTest::newRow("su pregunta declinada") << "preguntar";
    }

    void guardadoQueDijoPorQue()
    {
        QFETCH(QString, caso);
        PlataformaPrueba plataforma;
        // The first answer is for the question about leaving; the second is there for the question
        // that the save asks in the "preguntar" row.
        plataforma.respuestas.enqueue(ui::Respuesta::Si);
        plataforma.respuestas.enqueue(ui::Respuesta::No);
        QVERIFY(!core::confirmarSalidaConCambios(
            nullptr,
            [&caso] {
                if (caso == "informar")
                    ui::Mensajes::informar(nullptr, "El título ya existe");
                else
                    ui::Mensajes::preguntar(nullptr, "¿Desea crear el documento?");
                // Returns the same result as the failing row of respuestas; the only difference is
                // that a box was shown during the save.
                return core::ResultadoGuardar::NoGuardado;
            },
            [] {}));
        // The whole list is compared, so a failure text added after the save's own box would make
        // it differ.
        QCOMPARE(plataforma.textos(),
                 (QStringList{core::kCambiosSinGuardar, caso == "informar"
                                                            ? "El título ya existe"
                                                            : "¿Desea crear el documento?"}));
    }

    // A save that only works or fails, under a question of the window's own.
    void guardadoSiNoConPreguntaPropia()
    {
        PlataformaPrueba plataforma;
        plataforma.respuestas.enqueue(ui::Respuesta::Si);
        // A save that returns a bool counts false as not saved, so the failure text follows. The
        // last argument replaces the usual question.
        QVERIFY(!core::confirmarSalidaConCambios(
            nullptr, [] { return false; }, [] {}, "¿Guardar en este equipo?"));
        QCOMPARE(plataforma.mensajes.size(), 2);
        QCOMPARE(plataforma.mensajes.first().mensaje.texto, QString("¿Guardar en este equipo?"));
        QCOMPARE(plataforma.mensajes.last().mensaje.texto, QString::fromUtf8(core::kNoSeGuardo));
        plataforma.respuestas.enqueue(ui::Respuesta::Si);
        QVERIFY(core::confirmarSalidaConCambios(
            nullptr, [] { return true; }, [] {}));
        // The messages pile up across both calls: two from the failed save, and only the question
        // from the one that worked.
        QCOMPARE(plataforma.mensajes.size(), 3);
    }
};

// The message types come from the widget side of the program, so the test runs with a full
// application object.
QTEST_MAIN(TstPreguntaCambios)
#include "tst_preguntacambios.moc"
